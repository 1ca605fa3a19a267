/*
 * Carries JSON method calls between the engine's C messenger and C++ handlers. setHandler
 * registers the static dispatch with the channel's own address as user data; dispatch parses a
 * message and moves a MethodResult into the handler, which may answer at once or keep it for
 * later. The MethodResult sees to it that one reply goes out. Because the messenger holds the raw
 * address, a channel must stay where it is while registered.
 */
#include "engine/client/method_channel.h"

#include <iostream>

namespace zendor {

std::string successReply(const PluginJson& result)
{
    return PluginJson{{"result", result}}.dump();
}

std::string errorReply(const std::string& code, const std::string& message, const PluginJson& details)
{
    // The nested pairs become JSON objects: code "a" with message "b" and no details gives
    // {"error":{"code":"a","message":"b","details":null}}.
    return PluginJson{{"error", {{"code", code}, {"message", message}, {"details", details}}}}.dump();
}

MethodResult::MethodResult(ZendorMessengerRef messenger, const ZendorMessageResponseHandle* response)
    : messenger_(messenger), response_(response)
{
}

MethodResult::MethodResult(MethodResult&& other) noexcept
    : messenger_(other.messenger_), response_(other.response_), answered_(other.answered_)
{
    // The duty to reply moves along; otherwise the destructor of the emptied source would send
    // noReply before the real answer.
    other.answered_ = true;
}

MethodResult::~MethodResult()
{
    // This sends through the messenger, so a result kept for later must be dropped while the
    // messenger still exists.
    if (!answered_)
        error("noReply", "The plugin did not answer the call.");
}

void MethodResult::success(const PluginJson& result)
{
    send(successReply(result));
}

void MethodResult::error(const std::string& code, const std::string& message, const PluginJson& details)
{
    send(errorReply(code, message, details));
}

void MethodResult::notImplemented(const std::string& method)
{
    error("notImplemented", "Unknown method: " + method);
}

void MethodResult::send(const std::string& reply)
{
    if (answered_) {
        std::cerr << "Zendor plugin: a call was answered twice; the second answer is dropped" << std::endl;
        return;
    }
    answered_ = true;
    ZendorMessengerSendResponse(messenger_, response_, reply.c_str());
}

MethodChannel::MethodChannel(ZendorMessengerRef messenger, std::string name)
    : messenger_(messenger), name_(std::move(name))
{
}

MethodChannel::~MethodChannel()
{
    // The messenger must not keep calling dispatch with the address of a destroyed channel.
    if (handler_)
        ZendorMessengerSetCallback(messenger_, name_.c_str(), nullptr, nullptr);
}

void MethodChannel::setHandler(Handler handler)
{
    handler_ = std::move(handler);
    // An empty handler registers a null callback, which removes the channel's handler, so dispatch
    // never meets an empty handler_.
    ZendorMessengerSetCallback(messenger_, name_.c_str(), handler_ ? &MethodChannel::dispatch : nullptr, this);
}

bool MethodChannel::sendEvent(const PluginJson& event) const
{
    return ZendorMessengerSend(messenger_, name_.c_str(), PluginJson{{"event", event}}.dump().c_str());
}

bool MethodChannel::sendStreamError(const std::string& code, const std::string& message) const
{
    return ZendorMessengerSend(messenger_, name_.c_str(), errorReply(code, message).c_str());
}

void MethodChannel::dispatch(ZendorMessengerRef messenger, const char*, const char* message,
                             const ZendorMessageResponseHandle* response, void* userData)
{
    auto* self = static_cast<MethodChannel*>(userData);
    // Made before parsing, so that each way out of this function leads to a reply.
    MethodResult result(messenger, response);
    // With exceptions off, bad JSON gives a discarded value. A null message is parsed as empty
    // text and ends the same way.
    const PluginJson call = PluginJson::parse(message ? message : "", nullptr, false);
    // The order matters: reading a missing key from a const object is undefined, so contains comes
    // before the lookup.
    if (call.is_discarded() || !call.is_object() || !call.contains("method") || !call["method"].is_string()) {
        result.error("malformedCall", "Expected {\"method\": text, \"args\": value}.");
        return;
    }
    const PluginJson args = call.contains("args") ? call["args"] : PluginJson(nullptr);
    // The caller is a C interface, which exceptions must not cross.
    try {
        self->handler_(call["method"].get<std::string>(), args, std::move(result));
    } catch (const std::exception& failure) {
        // The result moved into the handler has answered by now (its
        // destructor replies when the handler did not).
        std::cerr << "Zendor plugin " << self->name_ << ": " << failure.what() << std::endl;
    }
}

MethodChannel& registerMethodChannel(ZendorPluginRegistrarRef registrar, const char* name,
                                     MethodChannel::Handler handler)
{
    auto channel = std::make_unique<MethodChannel>(ZendorPluginRegistrarGetMessenger(registrar), name);
    channel->setHandler(std::move(handler));
    // Handing over the pointer doesn't move the channel, so the address registered by setHandler
    // stays valid.
    return ownByRegistrar(registrar, std::move(channel));
}

std::string textArgument(const PluginJson& args, const char* key)
{
    // Callers can't tell a missing or non-text argument from an empty text.
    if (!args.is_object() || !args.contains(key) || !args[key].is_string())
        return {};
    return args[key].get<std::string>();
}

} // namespace zendor
