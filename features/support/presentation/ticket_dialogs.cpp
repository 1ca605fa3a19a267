#include "features/support/presentation/ticket_dialogs.h"

#include "core/widget/dialog_helper.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"

#include <QPointer>

namespace zendor::support {
namespace {

PrimaryButton* closingAction(QWidget* context, const QString& text, std::function<void()> then)
{
    const QPointer<QWidget> window(context->window());
    return new PrimaryButton({.title = text, .onPressed = [window, then = std::move(then)] {
                                  if (window)
                                      OverlayHost::of(window).popTop();
                                  if (then)
                                      then();
                              }});
}

} // namespace

void askToConfirm(QWidget* context, const QString& title, const QString& message, const QString& yesText,
                  const QString& noText, std::function<void()> onYes, std::function<void()> onNo)
{
    QList<QWidget*> actions{closingAction(context, yesText, std::move(onYes)),
                            closingAction(context, noText, std::move(onNo))};
    DialogHelper(context).openAppDialog(actions, message, title, {.dismissible = false});
}

} // namespace zendor::support
