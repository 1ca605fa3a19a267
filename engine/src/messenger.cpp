/*
 * Carries text messages by channel name in both directions between native handlers and the
 * application. A request from the application is stored under a fresh id, passed to the native
 * handler as a response handle, and completed when sendResponse finds that id; events sent to the
 * application have no reply. The application reaches this object through the function table filled
 * in the constructor, native code through the C functions at the end.
 */
#include "engine/src/messenger.h"

namespace {

std::uintptr_t idOf(const ZendorMessageResponseHandle* response)
{
    return reinterpret_cast<std::uintptr_t>(response);
}

const ZendorMessageResponseHandle* handleOf(std::uintptr_t id)
{
    return reinterpret_cast<const ZendorMessageResponseHandle*>(id);
}

} // namespace

ZendorMessenger::ZendorMessenger()
{
    // The table holds this object's address, so the messenger must stay where it was built. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    appTable_.context = this;
    appTable_.send = [](void* context, const char* channel, const char* message, ZendorAppReplyCallback reply,
                        void* userData) {
        static_cast<ZendorMessenger*>(context)->sendToNative(channel ? channel : "", message ? message : "", reply,
                                                             userData);
    };
    appTable_.set_handler = [](void* context, const char* channel, ZendorAppMessageCallback handler, void* userData) {
        static_cast<ZendorMessenger*>(context)->setAppHandler(channel ? channel : "", handler, userData);
    };
}

void ZendorMessenger::sendToNative(const std::string& channel, const std::string& message, ZendorAppReplyCallback reply,
                                   void* userData)
{
    const auto handler = nativeHandlers_.find(channel);
    if (handler == nativeHandlers_.end()) {
        if (reply)
            reply(nullptr, userData);
        return;
    }
    const std::uintptr_t id = nextId_++;
    // Stored before the handler runs, because the handler may answer at once from inside its
    // callback. Ids start at 1, so the first handle is not null.
    pending_[id] = PendingReply{reply, userData};
    // Copy: the handler may replace itself while it runs.
    const NativeHandler current = handler->second;
    current.callback(this, channel.c_str(), message.c_str(), handleOf(id), current.userData);
}

void ZendorMessenger::sendResponse(const ZendorMessageResponseHandle* response, const char* reply)
{
    const auto pending = pending_.find(idOf(response));
    if (pending == pending_.end())
        return;
    // Copied and erased before the callback runs, so a second answer to the same handle, even from
    // within that callback, finds nothing and is dropped.
    const PendingReply target = pending->second;
    pending_.erase(pending);
    if (target.callback)
        target.callback(reply, target.userData);
}

void ZendorMessenger::setNativeHandler(const std::string& channel, ZendorMessageCallback callback, void* userData)
{
    // A null callback removes the channel, so stored handlers are never null and sendToNative can
    // call them unchecked.
    if (callback)
        nativeHandlers_[channel] = NativeHandler{callback, userData};
    else
        nativeHandlers_.erase(channel);
}

bool ZendorMessenger::sendToApp(const std::string& channel, const std::string& message)
{
    const auto handler = appHandlers_.find(channel);
    if (handler == appHandlers_.end())
        return false;
    // Copied for the same reason as in sendToNative: the application may change its handler from
    // inside the callback.
    const AppHandler current = handler->second;
    current.callback(channel.c_str(), message.c_str(), current.userData);
    return true;
}

void ZendorMessenger::setAppHandler(const std::string& channel, ZendorAppMessageCallback callback, void* userData)
{
    if (callback)
        appHandlers_[channel] = AppHandler{callback, userData};
    else
        appHandlers_.erase(channel);
}

extern "C" {

void ZendorMessengerSendResponse(ZendorMessengerRef messenger, const ZendorMessageResponseHandle* response,
                                 const char* reply)
{
    if (messenger)
        messenger->sendResponse(response, reply);
}

void ZendorMessengerSetCallback(ZendorMessengerRef messenger, const char* channel, ZendorMessageCallback callback,
                                void* userData)
{
    if (messenger && channel)
        messenger->setNativeHandler(channel, callback, userData);
}

bool ZendorMessengerSend(ZendorMessengerRef messenger, const char* channel, const char* message)
{
    return messenger && channel && messenger->sendToApp(channel, message ? message : "");
}

ZendorMessengerRef ZendorPluginRegistrarGetMessenger(ZendorPluginRegistrarRef registrar)
{
    return registrar ? registrar->messenger : nullptr;
}

const char* ZendorPluginRegistrarGetName(ZendorPluginRegistrarRef registrar)
{
    return registrar ? registrar->name.c_str() : "";
}

void ZendorPluginRegistrarAddOwnedObject(ZendorPluginRegistrarRef registrar, void (*destroy)(void* object),
                                         void* object)
{
    // Without a registrar to hold it, the object is destroyed at once, so the caller gives it up
    // either way.
    if (registrar && destroy)
        registrar->ownedObjects.push_back({destroy, object});
    else if (destroy)
        destroy(object);
}

} // extern "C"
