/*
 * Turns a request's raw body into checked values, throwing ApiError 400 at the first thing that
 * does not fit. parseJsonObject comes first and yields the object; the require and optional
 * readers then each take one key from it through presentValue, so an absent key and a null are the
 * same to them. Errors about a key carry that key as their field. No request data is kept between
 * calls.
 */
#include "tools/devserver/request_body.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <regex>
#include <set>
#include <utility>
#include <vector>

#include "tools/devserver/api_error.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// The pointer leads into `body` and must not outlive it. On a value that is no object, find gives
// end(), which reads as an absent key.
const Json* presentValue(const Json& body, const std::string& key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return nullptr;
    return &*found;
}

std::string textValue(const Json& value, const std::string& key)
{
    if (!value.is_string())
        throw ApiError(badRequest, texts::fieldMustBeText(key), key);
    return value.get<std::string>();
}

std::int64_t integerValue(const Json& value, const std::string& key)
{
    const std::optional<std::int64_t> integer = asInteger(value);
    if (!integer)
        throw ApiError(badRequest, texts::fieldHasWrongKind(key), key);
    return *integer;
}

std::string lowercase(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for a negative char other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

bool isJsonContentType(std::string_view contentType)
{
    // Without a ';' find gives npos and substr keeps the whole text. "Application/JSON ;
    // charset=utf-8" is cut at the ';', then trimmed and lowered to match.
    const std::string_view mediaType = contentType.substr(0, contentType.find(';'));
    const auto first = mediaType.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const auto last = mediaType.find_last_not_of(" \t");
    return lowercase(mediaType.substr(first, last - first + 1)) == "application/json";
}

std::optional<Json> parseStrictJson(std::string_view text, std::string* repeatedKey)
{
    // The keys met so far in each object being read, innermost last.
    std::vector<std::set<std::string>> open;
    std::optional<std::string> repeated;
    // The parser by itself accepts a key named twice, so this callback watches for it. Each object
    // has its own set: {"a":{"a":1}} passes, {"a":1,"a":2} does not.
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            open.emplace_back();
        else if (event == Json::parse_event_t::object_end && !open.empty())
            open.pop_back();
        else if (event == Json::parse_event_t::key && !open.empty() && !repeated &&
                 !open.back().insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        return true;
    };
    Json parsed = Json::parse(text, watch, /*allow_exceptions=*/false);
    if (repeated && repeatedKey)
        *repeatedKey = *repeated;
    if (parsed.is_discarded() || repeated)
        return std::nullopt;
    return parsed;
}

Json parseJsonObject(std::string_view body)
{
    std::string repeated;
    std::optional<Json> parsed = parseStrictJson(body, &repeated);
    // Checked first, because a repeated key also leaves `parsed` empty and would otherwise be
    // reported as a malformed body.
    if (!repeated.empty())
        throw ApiError(badRequest, texts::keyRepeated(repeated), repeated);
    if (!parsed || !parsed->is_object())
        throw ApiError(badRequest, texts::malformedBody);
    return std::move(*parsed);
}

std::optional<std::int64_t> asInteger(const Json& value)
{
    // Asked before is_number_integer, which is true for unsigned numbers too. The parser stores
    // non-negative integers as unsigned, so 9223372036854775808, one past the limit, is caught
    // here instead of wrapping to a negative.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

std::size_t characterCount(std::string_view utf8)
{
    // Counts the bytes that do not continue a character (10xxxxxx): 0xD8 0xB3 is two bytes but one
    // character.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string requireText(const Json& body, const std::string& key)
{
    const Json* value = presentValue(body, key);
    if (value == nullptr)
        throw ApiError(badRequest, texts::fieldRequired(key), key);
    return textValue(*value, key);
}

std::string requireNonBlankText(const Json& body, const std::string& key)
{
    std::string text = requireText(body, key);
    // all_of is true for an empty text, so that is refused as well; a text that passes is returned
    // with its outer blanks.
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    if (blank)
        throw ApiError(badRequest, texts::fieldRequired(key), key);
    return text;
}

std::optional<std::string> optionalText(const Json& body, const std::string& key)
{
    const Json* value = presentValue(body, key);
    if (value == nullptr)
        return std::nullopt;
    return textValue(*value, key);
}

std::int64_t requireInteger(const Json& body, const std::string& key)
{
    const Json* value = presentValue(body, key);
    if (value == nullptr)
        throw ApiError(badRequest, texts::fieldRequired(key), key);
    return integerValue(*value, key);
}

std::optional<std::int64_t> optionalInteger(const Json& body, const std::string& key)
{
    const Json* value = presentValue(body, key);
    if (value == nullptr)
        return std::nullopt;
    return integerValue(*value, key);
}

std::string requirePhone(const Json& body, const std::string& key)
{
    // Twelve digits in all, so a number written with a leading 0 or + is refused, not converted.
    static const std::regex mobileNumber("^989[0-9]{9}$");
    std::string phone = requireText(body, key);
    if (!std::regex_match(phone, mobileNumber))
        throw ApiError(badRequest, texts::invalidPhone, key);
    return phone;
}

} // namespace zendor::devserver
