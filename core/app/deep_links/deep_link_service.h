#pragma once

#include "core/base/platform_channel.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <functional>
#include <optional>

namespace zendor {

inline const QString kDeepLinksChannel = QStringLiteral("zendor/deep_links");

// The deep-link plugin as the application sees it: the link that launched the process, and
// the links that arrive later.
class DeepLinkService {
public:
    explicit DeepLinkService(PlatformMessenger& messenger);

    // The launching link, or none; throws PlatformChannelException when the plugin fails.
    QCoro::Task<std::optional<QUrl>> getInitialAppLink() const;
    // Starts delivering later links to onLink, one at a time, until cancel.
    QCoro::Task<> listen(std::function<void(const QUrl& link)> onLink) const;
    // Stops delivery at once; the plugin is told without waiting.
    void cancel() const;

private:
    PlatformChannel channel_;
};

} // namespace zendor
