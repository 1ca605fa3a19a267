#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/json.h"

namespace zendor::devserver {

// Readers for request bodies. Each throws ApiError 400 with a Persian detail and the
// offending field, so handlers read their inputs in one line each.

// Whether a Content-Type names JSON ("application/json", any case, parameters allowed).
bool isJsonContentType(std::string_view contentType);

// A JSON text whose objects name each key once; none for anything else. `repeatedKey`, when
// given, gets the first key named twice.
std::optional<Json> parseStrictJson(std::string_view text, std::string* repeatedKey = nullptr);

// The body as a JSON object; 400 for anything else, naming a repeated key as the field.
Json parseJsonObject(std::string_view body);

// A whole number that fits 64 bits; none for anything else (a real, a number past the range).
std::optional<std::int64_t> asInteger(const Json& value);

// The number of characters (code points) of UTF-8 text.
std::size_t characterCount(std::string_view utf8);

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
