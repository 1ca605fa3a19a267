#include "core/widget/app_util.h"

#include "core/base/guarded_zone.h"
#include "core/network/base_response.h"
#include "core/utils/share_sheet.h"
#include "core/widget/overlay_host.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/toast_overlay.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcMessages, "zendor.messages")

std::optional<QString> responseDetail(const AppNetworkResponseException& failure)
{
    const std::optional<Json>& body = failure.data();
    if (!body || !body->is_object())
        return std::nullopt;
    try {
        const ErrorResponse response = ErrorResponse::fromJson(*body);
        if (response.metadata && response.metadata->error && response.metadata->error->detail &&
            !response.metadata->error->detail->isEmpty())
            return response.metadata->error->detail;
    } catch (const std::exception& error) {
        // A malformed error body has no message to show; keep a trace of it.
        qCInfo(lcMessages) << "error answer without a readable detail:" << error.what();
    }
    return std::nullopt;
}

// Why a message asked for by context stays off the screen, or none when it may show. The
// context tells which page asks: a page that is not on screen (a hidden tab body, a page
// covered by another page) would speak over what the user looks at, and nothing shows over a
// route that holds messages (the first-run tour). A page closing itself is still shown when it
// asks, so what it says stays over the page below; a window asks for itself.
std::optional<QString> keptOffReason(QWidget* context)
{
    if (!context)
        return QStringLiteral("no page asks for it");
    if (!context->isWindow() && !context->isVisibleTo(context->window()))
        return QStringLiteral("%1 is not on screen").arg(QString::fromLatin1(context->metaObject()->className()));
    if (OverlayHost::of(context).holdsMessages())
        return QStringLiteral("a route holding messages back (the tour) stands");
    return std::nullopt;
}

// What is kept off goes to the log, never lost silently.
bool mayShow(QWidget* context, const char* kind, const QString& message)
{
    const std::optional<QString> reason = keptOffReason(context);
    if (!reason)
        return true;
    qCInfo(lcMessages).noquote() << QStringLiteral("%1 not shown (%2): %3").arg(QLatin1String(kind), *reason, message);
    return false;
}

} // namespace

AppUtil::AppUtil(WidgetClock& clock) : clock_(clock)
{
}

void AppUtil::showSnackBar(QWidget* context, const QString& message)
{
    if (mayShow(context, "snack bar", message))
        SnackBarHost::of(context, clock_).show(message);
}

ToastOverlay* AppUtil::showToast(QWidget* context, const QString& message, ToastTone tone)
{
    if (!mayShow(context, "toast", message))
        return nullptr;
    return ToastOverlay::show(context, message, clock_, tone);
}

QCoro::Task<> AppUtil::shareText(QPointer<QWidget> page, QString text)
{
    try {
        auto sharing = zendor::shareText(std::move(text));
        const ShareOutcome outcome = co_await std::move(sharing);
        if (outcome == ShareOutcome::copiedToClipboard && page)
            showToast(page, kCopiedToClipboardMessage);
    } catch (...) {
        qCWarning(lcMessages).noquote() << QStringLiteral("shareText failed: ") + errorText(std::current_exception());
    }
}

std::optional<QString> AppUtil::failureMessage(const AppException& failure)
{
    if (std::optional<QString> own = failure.userMessage())
        return own;
    if (dynamic_cast<const NoInternetException*>(&failure))
        return kNoInternetMessage;
    if (const auto* response = dynamic_cast<const AppNetworkResponseException*>(&failure))
        return responseDetail(*response);
    return std::nullopt;
}

void AppUtil::showFailureMessage(QWidget* context, const AppException& failure, bool asToast)
{
    const std::optional<QString> message = failureMessage(failure);
    if (!message)
        return;
    if (asToast)
        showToast(context, *message, ToastTone::danger);
    else
        showSnackBar(context, *message);
}

void AppUtil::showFailureMessage(QWidget* context, const AppExceptionPtr& failure, bool asToast)
{
    if (failure)
        showFailureMessage(context, *failure, asToast);
}

} // namespace zendor
