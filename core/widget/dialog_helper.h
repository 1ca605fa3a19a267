#pragma once

#include "core/base/model/enum.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zendor {

class DialogRoute;

enum class DialogType { alert, info };
ZENDOR_ENUM(DialogType, alert, info)

// One entry of the image-source dialog.
struct SheetOption {
    QString title;
    std::function<void()> onTap;
};

struct AppDialogOptions {
    bool dismissible = true;
    bool centerMessage = false;
    DialogType type = DialogType::alert;
};

inline const QString kAlertIconAsset = QStringLiteral("assets/images/ic_alert.svg");
inline const QString kInfoIconAsset = QStringLiteral("assets/images/ic_info.svg");
inline const QString kImageSourceDialogTitle = QStringLiteral("انتخاب عکس");

// A dialog button that closes the top dialog of context's window, then runs then (if any).
QWidget* closingDialogAction(QWidget* context, const QString& text, std::function<void()> then = {});

// The shared dialogs, made per use with the caller's widget as context. The actions close
// the dialog themselves (OverlayHost::of(context).popTop()).
class DialogHelper {
public:
    explicit DialogHelper(QWidget* context);

    // Completes when the dialog has closed, or at once when the context is gone (nothing shown).
    QCoro::Task<> showAppDialog(QList<QWidget*> actions, QString message, QString title, AppDialogOptions options = {});
    QCoro::Task<> showImageSourceDialog(QList<SheetOption> options);

    // The same dialogs, returning the shown route instead of waiting for it; null when the
    // context is gone (the actions given are deleted then).
    DialogRoute* openAppDialog(const QList<QWidget*>& actions, const QString& message, const QString& title,
                               const AppDialogOptions& options = {});
    DialogRoute* openImageSourceDialog(const QList<SheetOption>& options);

    QWidget* context() const { return context_; }

private:
    DialogRoute* shown(DialogRoute* route) const;

    QPointer<QWidget> context_;
};

} // namespace zendor
