/*
 * Turns a messenger's callback replies into results that can be awaited, or into exceptions.
 * invoke encodes the call, sends it, suspends until the reply handler completes a promise, and
 * passes the reply to decodeReply. listen and cancel combine invoke with the channel's message
 * handler, which receives the events.
 */
#include "core/base/platform_channel.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace zendor {

namespace {

PlatformChannelException malformed(const QString& channel)
{
    return PlatformChannelException("malformedReply", "The plugin on " + channel + " sent an unreadable reply.");
}

// Returns the exception instead of throwing it, so that listen can also hand it to onError. Only a
// string code is required: {"code": "busy"} gives an empty message and null details.
PlatformChannelException errorFrom(const QString& channel, const Json& error)
{
    if (!error.is_object() || !error.contains("code") || !error["code"].is_string())
        return malformed(channel);
    const Json message = error.value("message", Json(""));
    return PlatformChannelException(QString::fromStdString(error["code"].get<std::string>()),
                                    message.is_string() ? QString::fromStdString(message.get<std::string>())
                                                        : QString(),
                                    error.value("details", Json(nullptr)));
}

} // namespace

// The base class is initialised first, so its text is built before code and message are moved into
// the members.
PlatformChannelException::PlatformChannelException(QString code, QString message, Json details)
    : std::runtime_error((code + ": " + message).toStdString()),
      code_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details))
{
}

PlatformChannel::PlatformChannel(PlatformMessenger& messenger, QString name)
    : messenger_(messenger), name_(std::move(name))
{
}

QByteArray PlatformChannel::encodeCall(const QString& method, const Json& args)
{
    return QByteArray::fromStdString(Json{{"method", method.toStdString()}, {"args", args}}.dump());
}

// An error takes precedence when a reply also has a result. A result of null is a valid answer and
// is returned as such; only a missing key is malformed.
Json PlatformChannel::decodeReply(const QString& channel, const std::optional<QByteArray>& reply)
{
    if (!reply)
        throw PlatformChannelException("channelMissing", "Nothing answers the channel " + channel + ".");
    const Json decoded = json::parseOrDiscarded(reply->toStdString());
    if (decoded.is_discarded() || !decoded.is_object())
        throw malformed(channel);
    if (decoded.contains("error"))
        throw errorFrom(channel, decoded["error"]);
    if (!decoded.contains("result"))
        throw malformed(channel);
    return decoded["result"];
}

QCoro::Task<Json> PlatformChannel::invoke(QString method, Json args) const
{
    // Copied into the coroutine so that nothing after the await touches this object.
    const QString channel = name_;
    auto promise = std::make_shared<QPromise<std::optional<QByteArray>>>();
    QFuture<std::optional<QByteArray>> future = promise->future();
    promise->start();
    // The promise is shared because QPromise can't be copied, while a std::function needs a
    // copyable callable.
    messenger_.send(channel, encodeCall(method, args), [promise](std::optional<QByteArray> reply) {
        promise->addResult(std::move(reply));
        promise->finish();
    });
    const std::optional<QByteArray> reply = co_await future;
    co_return decodeReply(channel, reply);
}

QCoro::Task<> PlatformChannel::listen(EventHandler onEvent, ErrorHandler onError) const
{
    const QString channel = name_;
    // Installed before the "listen" call, so events sent ahead of its reply are not lost. Without
    // onError, messages that carry no event are dropped.
    messenger_.setMessageHandler(channel, [channel, onEvent, onError](const QByteArray& message) {
        const Json decoded = json::parseOrDiscarded(message.toStdString());
        if (decoded.is_object() && decoded.contains("event")) {
            onEvent(decoded["event"]);
        } else if (onError) {
            onError(decoded.is_object() && decoded.contains("error") ? errorFrom(channel, decoded["error"])
                                                                     : malformed(channel));
        }
    });
    // Taken before the await, so the cleanup below doesn't go through this object; the messenger
    // itself must outlive the call.
    PlatformMessenger& messenger = messenger_;
    try {
        co_await invoke("listen");
    } catch (const PlatformChannelException&) {
        messenger.setMessageHandler(channel, {});
        throw;
    }
}

QCoro::Task<> PlatformChannel::cancel() const
{
    // Removed first, so no event arrives while the call is pending, and the handler stays removed
    // even if the call fails.
    messenger_.setMessageHandler(name_, {});
    co_await invoke("cancel");
}

} // namespace zendor
