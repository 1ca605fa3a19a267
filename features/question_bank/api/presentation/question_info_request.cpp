#include "features/question_bank/api/presentation/question_info_request.h"

#include <utility>

namespace zendor::question_bank {

void openQuestionInfoDialog(QuestionInfoDialog dialog)
{
    const auto dialogs = dialog.locator->get<QuestionInfoDialogs>();
    dialogs->open(std::move(dialog));
}

} // namespace zendor::question_bank
