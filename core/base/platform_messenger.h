#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace zendor {

// The application's side of the named channels the native plugins answer.
// Everything is called and answered on the UI thread.
class PlatformMessenger {
public:
    // The reply text; empty when nothing answers the channel.
    using ReplyHandler = std::function<void(std::optional<QByteArray> reply)>;
    using MessageHandler = std::function<void(const QByteArray& message)>;

    virtual ~PlatformMessenger() = default;

    virtual void send(const QString& channel, const QByteArray& message, ReplyHandler onReply) = 0;
    // Messages the native side sends on the channel (event streams); an empty
    // handler stops listening.
    virtual void setMessageHandler(const QString& channel, MessageHandler handler) = 0;
};

} // namespace zendor
