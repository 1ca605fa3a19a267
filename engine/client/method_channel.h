// A named channel as plugins answer it: JSON method calls with one reply each
// (success or error) and an event stream towards the application.
//
// call    {"method": name, "args": value}
// success {"result": value}
// error   {"error": {"code": text, "message": text, "details": value}}
// event   {"event": value}, or an error object on the stream
// A stream starts with the method "listen" and ends with "cancel".
#pragma once

#include "engine/include/zendor_engine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace zendor {

using PluginJson = nlohmann::ordered_json;

std::string successReply(const PluginJson& result);
std::string errorReply(const std::string& code, const std::string& message, const PluginJson& details = nullptr);

// Answers one call; later answers and a dropped result without answer are
// caught: the latter replies with an error so the caller never waits forever.
class MethodResult {
public:
    MethodResult(ZendorMessengerRef messenger, const ZendorMessageResponseHandle* response);
    MethodResult(MethodResult&& other) noexcept;
    MethodResult& operator=(MethodResult&&) = delete;
    MethodResult(const MethodResult&) = delete;
    ~MethodResult();

    void success(const PluginJson& result = nullptr);
    void error(const std::string& code, const std::string& message, const PluginJson& details = nullptr);
    void notImplemented(const std::string& method);

private:
    void send(const std::string& reply);
    ZendorMessengerRef messenger_;
    const ZendorMessageResponseHandle* response_;
    bool answered_ = false;
};

class MethodChannel {
public:
    using Handler = std::function<void(const std::string& method, const PluginJson& args, MethodResult result)>;

    MethodChannel(ZendorMessengerRef messenger, std::string name);
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const std::string& name() const { return name_; }
    void setHandler(Handler handler);
    bool sendEvent(const PluginJson& event) const;
    bool sendStreamError(const std::string& code, const std::string& message) const;

private:
    static void dispatch(ZendorMessengerRef messenger, const char* channel, const char* message,
                         const ZendorMessageResponseHandle* response, void* userData);
    ZendorMessengerRef messenger_;
    std::string name_;
    Handler handler_;
};

// Makes the registrar own a plugin object until the engine goes.
template <typename Plugin>
Plugin& ownByRegistrar(ZendorPluginRegistrarRef registrar, std::unique_ptr<Plugin> plugin)
{
    Plugin& kept = *plugin;
    ZendorPluginRegistrarAddOwnedObject(
        registrar, [](void* object) { delete static_cast<Plugin*>(object); }, plugin.release());
    return kept;
}

// A channel owned by the registrar, answering with handler.
MethodChannel& registerMethodChannel(ZendorPluginRegistrarRef registrar, const char* name,
                                     MethodChannel::Handler handler);

// A text argument, or empty when args has no such text.
std::string textArgument(const PluginJson& args, const char* key);

} // namespace zendor
