#pragma once

namespace zendor::online_exam {

// Whether an online exam page has been opened and not finished in this process: while it is,
// the home page does not offer the unfinished-exam dialog.
bool isOnlineExamPageOpen();
void setOnlineExamPageOpen(bool open);

} // namespace zendor::online_exam
