#pragma once

#include "core/base/widget_clock.h"
#include "core/network/app_exception.h"
#include "core/utils/url_launcher.h"
#include "core/widget/toast_tone.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace zendor {

class ToastOverlay;

inline const QString kNoInternetMessage = QStringLiteral("لطفا اتصال اینترنت خود را بررسی کنید");
// Shown when a shared text went to the clipboard instead of a share sheet.
inline const QString kCopiedToClipboardMessage = QStringLiteral("متن کپی شد");

// The application's short messages. One shared instance; the clock is injected for tests.
//
// context is the page (or sheet, or window) that asks. A message shows only while that page
// is on screen and no route holding messages (the first-run tour) stands; otherwise it goes to
// the log (category "zendor.messages") instead: a hidden tab body or a page covered by another
// page never speaks over what the user looks at. A page that closes itself asks before it goes
// (or names the page below), so its message stays over the page below.
class AppUtil {
public:
    explicit AppUtil(WidgetClock& clock = WidgetClock::system());

    // A floating snack bar for 4 s; queued behind one already shown.
    void showSnackBar(QWidget* context, const QString& message);
    // A toast over the current screen for 4 s; a tap removes it at once. Null when kept off.
    // Refusals and failures take the danger tone.
    ToastOverlay* showToast(QWidget* context, const QString& message, ToastTone tone = ToastTone::plain);
    // The failure's message as a toast (danger tone) or a snack bar; failures without one show
    // nothing.
    void showFailureMessage(QWidget* context, const AppException& failure, bool asToast = false);
    void showFailureMessage(QWidget* context, const AppExceptionPtr& failure, bool asToast = false);

    // Opens the address outside the application; never fails (see core/utils/url_launcher.h).
    static QCoro::Task<> openUrl(QString url, LinkOrigin origin = LinkOrigin::serverData)
    {
        return zendor::openUrl(std::move(url), origin);
    }

    // Shares the text (core/utils/share_sheet.h); when it went to the clipboard instead, a
    // toast over context says so. Never fails towards its caller: failures are logged.
    QCoro::Task<> shareText(QPointer<QWidget> context, QString text);

    // The text showFailureMessage shows for failure, or none.
    static std::optional<QString> failureMessage(const AppException& failure);

private:
    WidgetClock& clock_;
};

} // namespace zendor
