#pragma once

#include <QString>

namespace zendor::offline_exam {

// Said by the wizard's steps and by the controller that builds the exam.
inline const QString kOfflineExamBuildFailed = QStringLiteral("ساخت آزمون با خطا مواجه شد");

} // namespace zendor::offline_exam
