/*
 * Settles which locator a question-info request uses, then hands the request to the opener
 * registered there.
 */
#include "features/question_bank/api/presentation/question_info_request.h"

#include "core/widget/route_scope.h"

#include <utility>

namespace zendor::question_bank {

void openQuestionInfoDialog(QuestionInfoDialog dialog)
{
    // Written back before the move, so the opener receives a locator that is set.
    dialog.locator = &RouteScope::locatorOf(dialog.context, dialog.locator);
    const auto dialogs = dialog.locator->get<QuestionInfoDialogs>();
    dialogs->open(std::move(dialog));
}

} // namespace zendor::question_bank
