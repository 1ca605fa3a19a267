/*
 * Turns a question with two answers into a call of the shared dialog helper: each callback is
 * moved into its own closing action, yes first, and dismissing is switched off.
 */
#include "features/support/presentation/ticket_dialogs.h"

#include "core/widget/dialog_helper.h"

namespace zendor::support {

void askToConfirm(QWidget* context, const QString& title, const QString& message, const QString& yesText,
                  const QString& noText, std::function<void()> onYes, std::function<void()> onNo)
{
    QList<QWidget*> actions{closingDialogAction(context, yesText, std::move(onYes)),
                            closingDialogAction(context, noText, std::move(onNo))};
    DialogHelper(context).openAppDialog(actions, message, title, {.dismissible = false});
}

} // namespace zendor::support
