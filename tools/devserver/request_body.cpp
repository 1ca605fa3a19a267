#include "tools/devserver/request_body.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "tools/devserver/api_error.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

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
    if (!value.is_number_integer())
        throw ApiError(badRequest, texts::fieldHasWrongKind(key), key);
    return value.get<std::int64_t>();
}

} // namespace

Json parseJsonObject(std::string_view body)
{
    Json parsed = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw ApiError(badRequest, texts::malformedBody);
    return parsed;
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
    static const std::regex mobileNumber("^989[0-9]{9}$");
    std::string phone = requireText(body, key);
    if (!std::regex_match(phone, mobileNumber))
        throw ApiError(badRequest, texts::invalidPhone, key);
    return phone;
}

} // namespace zendor::devserver
