#pragma once

#include "core/base/platform_messenger.h"

#include <QList>
#include <QMap>

#include <optional>

namespace zendor {

// Stands in for the native plugins: records what the application sends and
// answers with the reply set for the channel, or nothing when none is set.
class FakePlatformMessenger final : public PlatformMessenger {
public:
    struct Sent {
        QString channel;
        QByteArray message;
    };

    void setReply(const QString& channel, std::optional<QByteArray> reply) { replies_[channel] = std::move(reply); }

    void send(const QString& channel, const QByteArray& message, ReplyHandler onReply) override
    {
        sent_.append({channel, message});
        if (onReply)
            onReply(replies_.value(channel, std::nullopt));
    }

    void setMessageHandler(const QString& channel, MessageHandler handler) override
    {
        if (handler)
            handlers_[channel] = std::move(handler);
        else
            handlers_.remove(channel);
    }

    // A message from the native side; false when nobody listens.
    bool deliver(const QString& channel, const QByteArray& message)
    {
        if (!handlers_.contains(channel))
            return false;
        handlers_[channel](message);
        return true;
    }

    const QList<Sent>& sent() const { return sent_; }

private:
    QMap<QString, std::optional<QByteArray>> replies_;
    QMap<QString, MessageHandler> handlers_;
    QList<Sent> sent_;
};

} // namespace zendor
