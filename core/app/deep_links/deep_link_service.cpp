#include "core/app/deep_links/deep_link_service.h"

#include "core/base/detached_task.h"

#include <QLoggingCategory>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcDeepLinks, "zendor.deeplinks")

std::optional<QUrl> linkFrom(const Json& value)
{
    if (!value.is_string())
        return std::nullopt;
    return QUrl(QString::fromStdString(value.get<std::string>()));
}

} // namespace

DeepLinkService::DeepLinkService(PlatformMessenger& messenger) : channel_(messenger, kDeepLinksChannel)
{
}

QCoro::Task<std::optional<QUrl>> DeepLinkService::getInitialAppLink() const
{
    const Json link = co_await channel_.invoke(QStringLiteral("getInitialLink"));
    co_return linkFrom(link);
}

// A plain function, not a coroutine: g++ 12 destroys a lambda built inside a co_await
// statement twice.
QCoro::Task<> DeepLinkService::listen(std::function<void(const QUrl& link)> onLink) const
{
    return channel_.listen(
        [onLink = std::move(onLink)](const Json& event) {
            if (const std::optional<QUrl> link = linkFrom(event))
                onLink(*link);
            else
                qCWarning(lcDeepLinks) << "the deep-link plugin sent an event that is not a link";
        },
        [](const PlatformChannelException& error) {
            qCWarning(lcDeepLinks) << "deep-link stream error:" << error.code() << error.message();
        });
}

void DeepLinkService::cancel() const
{
    // The handler goes at once, inside cancel(); only the plugin's answer is left to come.
    startDetached(channel_.cancel());
}

} // namespace zendor
