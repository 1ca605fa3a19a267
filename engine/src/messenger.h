// Named channels between the native side (plugins) and the application.
// Everything runs on the UI thread; nothing here takes a lock.
#pragma once

#include "engine/include/zendor_app_entry.h"
#include "engine/include/zendor_engine.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct ZendorMessenger {
public:
    ZendorMessenger();
    ZendorMessenger(const ZendorMessenger&) = delete;
    ZendorMessenger& operator=(const ZendorMessenger&) = delete;

    // Application -> native: a method call answered through sendResponse.
    // Without a handler the reply callback gets null at once.
    void sendToNative(const std::string& channel, const std::string& message, ZendorAppReplyCallback reply,
                      void* userData);
    void sendResponse(const ZendorMessageResponseHandle* response, const char* reply);
    void setNativeHandler(const std::string& channel, ZendorMessageCallback callback, void* userData);

    // Native -> application: an event; false when the application does not listen.
    bool sendToApp(const std::string& channel, const std::string& message);
    void setAppHandler(const std::string& channel, ZendorAppMessageCallback callback, void* userData);

    const ZendorAppMessenger* appMessenger() const { return &appTable_; }

private:
    struct NativeHandler {
        ZendorMessageCallback callback = nullptr;
        void* userData = nullptr;
    };
    struct AppHandler {
        ZendorAppMessageCallback callback = nullptr;
        void* userData = nullptr;
    };
    struct PendingReply {
        ZendorAppReplyCallback callback = nullptr;
        void* userData = nullptr;
    };

    std::map<std::string, NativeHandler> nativeHandlers_;
    std::map<std::string, AppHandler> appHandlers_;
    // Response handles are opaque tokens carrying the id, never dereferenced,
    // so a late or repeated answer finds nothing instead of freed memory.
    std::map<std::uintptr_t, PendingReply> pending_;
    std::uintptr_t nextId_ = 1;
    ZendorAppMessenger appTable_{};
};

struct ZendorPluginRegistrar {
    ZendorPluginRegistrar(std::string registrarName, ZendorMessenger* owner)
        : name(std::move(registrarName)), messenger(owner)
    {
    }
    ZendorPluginRegistrar(const ZendorPluginRegistrar&) = delete;
    ZendorPluginRegistrar& operator=(const ZendorPluginRegistrar&) = delete;
    // Plugins go first, newest first, while the messenger still exists.
    ~ZendorPluginRegistrar()
    {
        for (auto owned = ownedObjects.rbegin(); owned != ownedObjects.rend(); ++owned)
            owned->destroy(owned->object);
    }

    struct OwnedObject {
        void (*destroy)(void*);
        void* object;
    };
    std::string name;
    ZendorMessenger* messenger = nullptr;
    std::vector<OwnedObject> ownedObjects;
};
