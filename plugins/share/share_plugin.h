#pragma once

#include "engine/client/method_channel.h"

#include <functional>

namespace zendor {

// Puts text on the system clipboard; true on success.
using ClipboardWriter = std::function<bool(const std::string& text)>;

// The desktop has no share sheet: the shared text goes to the clipboard and
// the reply says so, for the application to tell the user.
void registerShare(ZendorPluginRegistrarRef registrar, ClipboardWriter writeClipboard);

} // namespace zendor
