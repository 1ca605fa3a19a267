#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace zendor {

class PlatformMessenger;

inline const QString kUrlLauncherChannel = QStringLiteral("zendor/url_launcher");

// Where an address comes from decides what may be opened. Addresses from push
// payloads and other server data leave the application only as web links;
// the application's own contact links may also be mail and phone links.
enum class LinkOrigin { serverData, applicationSettings };

bool mayOpen(const QString& url, LinkOrigin origin);

// Opens an address in an external application (the system browser or the
// application registered for it).
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Throws when the platform refuses or fails.
    virtual QCoro::Task<> launch(QString url) = 0;
};

// The URL-launching plugin's channel.
class ChannelUrlLauncher final : public UrlLauncher {
public:
    explicit ChannelUrlLauncher(PlatformMessenger& messenger) : messenger_(messenger) {}
    QCoro::Task<> launch(QString url) override;

private:
    PlatformMessenger& messenger_;
};

// The process's launcher, installed by the host; none until then.
void installUrlLauncher(std::shared_ptr<UrlLauncher> launcher);
std::shared_ptr<UrlLauncher> installedUrlLauncher();

// Never fails towards its caller: a refused address and a failure are logged.
QCoro::Task<> openUrl(QString url, LinkOrigin origin = LinkOrigin::serverData);

} // namespace zendor
