#pragma once

#include "engine/client/method_channel.h"

#include <functional>

namespace zendor {

// Opens a URL with the system's handler; true when the system took it.
using SystemUrlOpener = std::function<bool(const std::string& url)>;

void registerUrlLauncher(ZendorPluginRegistrarRef registrar, SystemUrlOpener opener);

} // namespace zendor
