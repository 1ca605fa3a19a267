#include "core/widget/app_util.h"

#include "core/app/guarded_zone.h"
#include "core/app/service_locator.h"
#include "core/network/base_response.h"
#include "core/utils/share_sheet.h"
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

} // namespace

AppUtil::AppUtil(WidgetClock& clock) : clock_(clock)
{
}

void AppUtil::showSnackBar(QWidget* context, const QString& message)
{
    SnackBarHost::of(context, clock_).show(message);
}

ToastOverlay* AppUtil::showToast(QWidget* context, const QString& message)
{
    return ToastOverlay::show(context, message, clock_);
}

QCoro::Task<> AppUtil::shareText(QWidget* context, QString text)
{
    const QPointer<QWidget> page(context);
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
        showToast(context, *message);
    else
        showSnackBar(context, *message);
}

void AppUtil::showFailureMessage(QWidget* context, const AppExceptionPtr& failure, bool asToast)
{
    if (failure)
        showFailureMessage(context, *failure, asToast);
}

std::shared_ptr<AppUtil> appUtilOr(std::shared_ptr<AppUtil> given)
{
    return given ? given : ServiceLocator::instance().get<AppUtil>();
}

} // namespace zendor
