#pragma once

#include "engine/include/zendor_engine.h"

namespace zendor {

// Registers the native plugins with the engine, in their fixed order.
void RegisterPlugins(ZendorEngineRef engine);

} // namespace zendor
