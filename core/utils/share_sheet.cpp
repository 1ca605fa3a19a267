/*
 * Hands a text to the platform over a channel and turns the reply into a ShareOutcome. shareText
 * adds the fixed subject and goes through whichever sheet sits in the process-wide slot, so
 * installShareSheet has to run first.
 */
#include "core/utils/share_sheet.h"

#include "core/base/platform_channel.h"
#include "core/utils/installed_service.h"

namespace zendor {

QCoro::Task<ShareOutcome> ChannelShareSheet::share(QString text, QString subject)
{
    const PlatformChannel channel(messenger_, kShareChannel);
    const QString method = QStringLiteral("share");
    const Json args = {{"text", text.toStdString()}, {"subject", subject.toStdString()}};
    auto call = channel.invoke(method, args);
    const Json reply = co_await std::move(call);
    // A reply that is no object, or has no status, counts as shared.
    const bool copied = reply.is_object() && reply.value("status", Json()) == "copiedToClipboard";
    co_return copied ? ShareOutcome::copiedToClipboard : ShareOutcome::shared;
}

void installShareSheet(std::shared_ptr<ShareSheet> sheet)
{
    installedServiceSlot<ShareSheet>() = std::move(sheet);
}

std::shared_ptr<ShareSheet> installedShareSheet()
{
    return installedServiceSlot<ShareSheet>();
}

QCoro::Task<ShareOutcome> shareText(QString text)
{
    // This copy keeps the sheet alive across the await, even if another is installed meanwhile.
    const std::shared_ptr<ShareSheet> sheet = installedShareSheet();
    if (!sheet)
        throw PlatformChannelException(QStringLiteral("channelMissing"),
                                       QStringLiteral("No share sheet is installed."));
    auto sharing = sheet->share(std::move(text), shareSubject);
    co_return co_await std::move(sharing);
}

} // namespace zendor
