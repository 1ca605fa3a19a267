/*
 * Declares the adapter between the application's channels and the engine's C function table.
 */
#pragma once

#include "core/base/platform_messenger.h"
#include "engine/include/zendor_app_entry.h"

#include <map>
#include <memory>

namespace zendor {

// PlatformMessenger over the engine's messenger table.
class EnginePlatformMessenger final : public PlatformMessenger {
public:
    explicit EnginePlatformMessenger(const ZendorAppMessenger& engine);
    ~EnginePlatformMessenger() override;

    void send(const QString& channel, const QByteArray& message, ReplyHandler onReply) override;
    void setMessageHandler(const QString& channel, MessageHandler handler) override;

private:
    // Copied, but its context must stay valid until the destructor has run.
    ZendorAppMessenger engine_;
    // The engine holds raw pointers to these handlers.
    std::map<QString, std::unique_ptr<MessageHandler>> handlers_;
};

} // namespace zendor
