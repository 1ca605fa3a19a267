#pragma once

class QWidget;

namespace zendor::online_exam {

// Offers to open the user's online exams while kept answers of a running exam wait there.
void showUnfinishedOnlineExamDialog(QWidget* context);

} // namespace zendor::online_exam
