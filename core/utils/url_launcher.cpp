/*
 * Decides which addresses may leave the application and passes the accepted ones to the installed
 * launcher. openUrl checks with mayOpen, by the address's origin, and swallows failures after
 * logging them; openGatewayUrl accepts https alone and reports success as a bool. Both look up the
 * launcher after the check, so a refused address does not reach it.
 */
#include "core/utils/url_launcher.h"

#include "core/utils/gateway_url.h"

#include "core/base/guarded_zone.h"
#include "core/base/platform_channel.h"
#include "core/utils/installed_service.h"

#include <QLoggingCategory>
#include <QUrl>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcUrlLauncher, "zendor.urls")

bool isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme();
    // QUrl keeps schemes in lower case, so HTTPS typed in capitals matches too.
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

bool mayOpen(const QString& text, LinkOrigin origin)
{
    // Strict mode rejects a malformed address where the default mode would try to repair it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    if (isWebLink(url))
        return true;
    const QString scheme = url.scheme();
    // These links have no host: in tel:123 the number is the path, so a bare "tel:" is refused.
    return origin == LinkOrigin::applicationSettings &&
           (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) && !url.path().isEmpty();
}

QCoro::Task<> ChannelUrlLauncher::launch(QString url)
{
    const PlatformChannel channel(messenger_, kUrlLauncherChannel);
    const QString method = QStringLiteral("launch");
    const Json args = {{"url", url.toStdString()}};
    co_await channel.invoke(method, args);
}

void installUrlLauncher(std::shared_ptr<UrlLauncher> launcher)
{
    installedServiceSlot<UrlLauncher>() = std::move(launcher);
}

std::shared_ptr<UrlLauncher> installedUrlLauncher()
{
    return installedServiceSlot<UrlLauncher>();
}

QCoro::Task<> openUrl(QString url, LinkOrigin origin)
{
    if (!mayOpen(url, origin)) {
        qCWarning(lcUrlLauncher).noquote() << QStringLiteral("openUrl refused an address it may not open: ") + url;
        co_return;
    }
    const std::shared_ptr<UrlLauncher> launcher = installedUrlLauncher();
    if (!launcher) {
        qCWarning(lcUrlLauncher).noquote() << QStringLiteral("openUrl: no URL launcher is installed for ") + url;
        co_return;
    }
    try {
        // Awaited inside the try, so an exception thrown while the launch is under way also ends
        // in the log.
        co_await launcher->launch(url);
    } catch (...) {
        qCWarning(lcUrlLauncher).noquote() << QStringLiteral("openUrl failed: ") + errorText(std::current_exception());
    }
}

bool isGatewayUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QCoro::Task<bool> openGatewayUrl(QString url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    // Names the address in the logs by scheme and host; path, query and port are left out.
    const QString origin = parsed.scheme() + QStringLiteral("://") + parsed.host();
    if (!isGatewayUrl(url)) {
        qCWarning(lcUrlLauncher).noquote() << QStringLiteral("Gateway address refused: ") + origin;
        co_return false;
    }
    const std::shared_ptr<UrlLauncher> launcher = installedUrlLauncher();
    if (!launcher) {
        qCWarning(lcUrlLauncher).noquote() << QStringLiteral("No URL launcher is installed for the gateway ") + origin;
        co_return false;
    }
    try {
        co_await launcher->launch(url);
    } catch (...) {
        qCWarning(lcUrlLauncher).noquote() << QStringLiteral("Opening the gateway ") + origin +
                                                  QStringLiteral(" failed: ") + errorText(std::current_exception());
        co_return false;
    }
    qCInfo(lcUrlLauncher).noquote() << QStringLiteral("Gateway opened: ") + origin;
    co_return true;
}

} // namespace zendor
