#pragma once

#include <nlohmann/json.hpp>

namespace zendor::devserver {

// Keeps key order, so answers list their keys as the client's models do.
using Json = nlohmann::ordered_json;

} // namespace zendor::devserver
