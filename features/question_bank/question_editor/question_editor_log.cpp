#include "features/question_bank/question_editor/question_editor_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcQuestionEditor, "zendor.question_editor")

} // namespace zendor
