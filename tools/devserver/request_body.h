#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/json.h"

namespace zendor::devserver {

// Readers for request bodies. Each throws ApiError 400 with a Persian detail and the
// offending field, so handlers read their inputs in one line each.

Json parseJsonObject(std::string_view body);

// Present, not null, a text (possibly empty).
std::string requireText(const Json& body, const std::string& key);

// Present, not null, a text with something in it besides blanks.
std::string requireNonBlankText(const Json& body, const std::string& key);

// Absent or null gives none; present must be a text.
std::optional<std::string> optionalText(const Json& body, const std::string& key);

// Present, not null, a whole number.
std::int64_t requireInteger(const Json& body, const std::string& key);

// Absent or null gives none; present must be a whole number.
std::optional<std::int64_t> optionalInteger(const Json& body, const std::string& key);

// A mobile number in the form the client sends: "98" followed by "9" and nine digits.
std::string requirePhone(const Json& body, const std::string& key);

} // namespace zendor::devserver
