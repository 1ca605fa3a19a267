/*
 * Defines the logging category under which the question editor's messages appear.
 */
#include "features/question_bank/question_editor/question_editor_log.h"

namespace zendor::question_bank {

Q_LOGGING_CATEGORY(lcQuestionEditor, "zendor.question_editor")

} // namespace zendor::question_bank
