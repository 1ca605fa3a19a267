#pragma once

#include "core/widget/dialog_helper.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace zendor {
class DialogRoute;
} // namespace zendor

namespace zendor::offline_exam {

struct DialogChoice {
    QString text;
    // Runs on a tap; the dialog does not close by itself, so the action decides when.
    std::function<void()> onPressed;
};

// One of the offline exam's confirmation dialogs, its buttons named by their texts. Null when
// the context is gone.
DialogRoute* openExamDialog(QWidget* context, const QString& title, const QString& message,
                            const std::vector<DialogChoice>& choices, const AppDialogOptions& options = {});

// Closes every dialog or sheet open over the window of context.
void closeAllOverlays(QWidget* context);

} // namespace zendor::offline_exam
