#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace zendor {

class PlatformMessenger;

inline const QString kShareChannel = QStringLiteral("zendor/share");

// The product's Persian name, the subject of everything the app shares.
inline const QString shareSubject = QStringLiteral("زندور");

// How the platform took a shared text. A desktop has no share sheet: its plugin puts the
// text on the clipboard, and the user is told so.
enum class ShareOutcome { shared, copiedToClipboard };

// The platform's share sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Throws when the platform refuses or fails.
    virtual QCoro::Task<ShareOutcome> share(QString text, QString subject) = 0;
};

// The sharing plugin's channel.
class ChannelShareSheet final : public ShareSheet {
public:
    explicit ChannelShareSheet(PlatformMessenger& messenger) : messenger_(messenger) {}
    QCoro::Task<ShareOutcome> share(QString text, QString subject) override;

private:
    PlatformMessenger& messenger_;
};

// The process's share sheet, installed by the host; none until then.
void installShareSheet(std::shared_ptr<ShareSheet> sheet);
std::shared_ptr<ShareSheet> installedShareSheet();

// Shares the text with the product's name as subject through the installed sheet. Throws
// when none is installed or the platform fails (AppUtil::shareText tells the user instead).
QCoro::Task<ShareOutcome> shareText(QString text);

} // namespace zendor
