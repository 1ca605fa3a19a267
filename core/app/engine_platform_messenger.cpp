/*
 * Bridges handler objects to the engine's C callbacks by passing their addresses as user data. A
 * reply handler belongs to its one pending send, while a message handler stays in the map and
 * serves its channel repeatedly.
 */
#include "core/app/engine_platform_messenger.h"

namespace zendor {

namespace {

void deliverReply(const char* reply, void* userData)
{
    // Takes back the ownership that send released, so the handler is freed after this call. A null
    // reply becomes none; an empty one stays a present, empty value.
    const std::unique_ptr<PlatformMessenger::ReplyHandler> handler(
        static_cast<PlatformMessenger::ReplyHandler*>(userData));
    if (*handler)
        (*handler)(reply ? std::optional<QByteArray>(QByteArray(reply)) : std::nullopt);
}

void deliverMessage(const char*, const char* message, void* userData)
{
    (*static_cast<PlatformMessenger::MessageHandler*>(userData))(QByteArray(message ? message : ""));
}

} // namespace

EnginePlatformMessenger::EnginePlatformMessenger(const ZendorAppMessenger& engine) : engine_(engine)
{
}

EnginePlatformMessenger::~EnginePlatformMessenger()
{
    // The engine must drop its pointers before the map frees the handlers.
    for (const auto& [channel, handler] : handlers_)
        engine_.set_handler(engine_.context, channel.toUtf8().constData(), nullptr, nullptr);
}

void EnginePlatformMessenger::send(const QString& channel, const QByteArray& message, ReplyHandler onReply)
{
    // The engine hands the pointer back exactly once, with the reply.
    auto handler = std::make_unique<ReplyHandler>(std::move(onReply));
    engine_.send(engine_.context, channel.toUtf8().constData(), message.constData(), &deliverReply, handler.release());
}

void EnginePlatformMessenger::setMessageHandler(const QString& channel, MessageHandler handler)
{
    const QByteArray name = channel.toUtf8();
    if (!handler) {
        // Unregister first: erasing frees the object the engine still points to.
        engine_.set_handler(engine_.context, name.constData(), nullptr, nullptr);
        handlers_.erase(channel);
        return;
    }
    auto& kept = handlers_[channel];
    kept = std::make_unique<MessageHandler>(std::move(handler));
    engine_.set_handler(engine_.context, name.constData(), &deliverMessage, kept.get());
}

} // namespace zendor
