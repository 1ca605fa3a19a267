#pragma once

#include <string>

#include "tools/devserver/json.h"

namespace zendor::devserver {

// Seeded picture references start with this; the server puts its own origin there.
inline constexpr const char* mediaOriginMark = "{origin}";

// value with every text that starts with the mark and a "/" rewritten to start with origin
// ("https://127.0.0.1:<port>"), so seeded pictures load from this server.
Json withMediaOrigin(Json value, const std::string& origin);

} // namespace zendor::devserver
