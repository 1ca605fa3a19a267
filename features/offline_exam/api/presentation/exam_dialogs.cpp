/*
 * Opens the exam's dialogs from a list of choices and closes the overlays open over a window.
 */
#include "features/offline_exam/api/presentation/exam_dialogs.h"

#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"

namespace zendor::offline_exam {

DialogRoute* openExamDialog(QWidget* context, const QString& title, const QString& message,
                            const std::vector<DialogChoice>& choices, const AppDialogOptions& options)
{
    QList<QWidget*> actions;
    for (const DialogChoice& choice : choices) {
        auto* button = new PrimaryButton({.title = choice.text, .onPressed = choice.onPressed});
        button->setAccessibleName(choice.text);
        actions.append(button);
    }
    return DialogHelper(context).openAppDialog(actions, message, title, options);
}

void closeAllOverlays(QWidget* context)
{
    OverlayHost& host = OverlayHost::of(context);
    // The result of popTop is tested too, so the loop ends instead of spinning when a route does
    // not close.
    while (host.routeCount() > 0 && host.popTop()) {
    }
}

} // namespace zendor::offline_exam
