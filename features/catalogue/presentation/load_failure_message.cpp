/*
 * Turns a failed load into a snack bar, choosing between the failure's message and a general text.
 */
#include "features/catalogue/presentation/load_failure_message.h"

#include "core/widget/app_util.h"
#include "features/catalogue/presentation/category_texts.h"

namespace zendor::catalogue {

void showLoadFailure(QWidget* context, AppUtil& appUtil, const AppExceptionPtr& failure)
{
    // A null failure is allowed and ends at the general text too.
    const std::optional<QString> message = failure ? AppUtil::failureMessage(*failure) : std::nullopt;
    appUtil.showSnackBar(context, message.value_or(category_texts::loadFailed));
}

} // namespace zendor::catalogue
