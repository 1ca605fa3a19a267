/*
 * Turns JSON text into values and reads typed fields out of them strictly. Text first passes a
 * depth count and then the library's parser, and a refusal by either leaves as one exception type,
 * which parseOrDiscarded turns into a marker value. The field readers look a key up through
 * presentValue, so absent and null mean the same to them; the optional ones then give none and the
 * required ones throw. Nothing here keeps state, and returned pointers and references point into
 * the caller's object.
 */
#include "core/base/json.h"

namespace zendor::json {

namespace {

std::string describe(std::string_view key, std::string_view expected)
{
    return "JSON value \"" + std::string(key) + "\" is not " + std::string(expected);
}

// A missing value is reported in the same words as one of the wrong kind, so each caller passes
// the same expected text here and to its own kind check. The reference points into object and
// lasts no longer than it.
const Json& required(const Json& object, std::string_view key, std::string_view expected)
{
    const Json* value = presentValue(object, key);
    if (!value)
        throw KindError(key, expected);
    return *value;
}

// Whether the text's objects and arrays nest deeper than kMaxDepth, read without parsing.
bool nestsTooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escape takes the next character with it, so an escaped quote does not end the
            // string and a bracket after it is still not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The count rises before the test, so 512 open levels pass and the 513th opening
            // bracket is refused.
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json parse(std::string_view text)
{
    // Counted before the parse rather than by the parser's callback, which rescans the list
    // that holds an object at the object's end: a long list of objects took quadratic time.
    if (nestsTooDeep(text))
        throw Json::parse_error::create(101, 0, "nested deeper than " + std::to_string(kMaxDepth) + " levels", nullptr);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error&) {
        // parse_error derives from Json::exception, so without this clause the next one would
        // catch it too and replace its byte position with 0.
        throw;
    } catch (const Json::exception& e) {
        // A number out of range is as unreadable as a syntax error to every caller.
        throw Json::parse_error::create(101, 0, e.what(), nullptr);
    }
}

std::size_t valueStart(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const std::size_t afterMark = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    // Without a mark the search starts at 0. A mark, two spaces and {} give 5; text of spacing
    // alone gives its size, one past the last byte.
    const std::size_t first = text.find_first_not_of(" \t\r\n", afterMark);
    return first == std::string_view::npos ? text.size() : first;
}

Json parseOrDiscarded(std::string_view text)
{
    try {
        return parse(text);
    } catch (const Json::parse_error&) {
        // A discarded value is not the null that the text null parses to, so callers can tell
        // unreadable text from a null answer.
        return Json(Json::value_t::discarded);
    }
}

KindError::KindError(std::string_view key, std::string_view expected) : std::runtime_error(describe(key, expected))
{
}

const Json* presentValue(const Json& object, std::string_view key)
{
    if (!object.is_object())
        throw KindError(key, "inside an object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<qint64> optionalInt(const Json& object, std::string_view key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    // The written form decides: 3 passes, while 3.0 and 1e2 are held as reals and throw.
    if (!value->is_number_integer())
        throw KindError(key, "an integer");
    return value->get<qint64>();
}

std::optional<double> optionalDouble(const Json& object, std::string_view key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    // Integers count as numbers here, so 5 reads as 5.0, but the text "5" throws.
    if (!value->is_number())
        throw KindError(key, "a number");
    return value->get<double>();
}

std::optional<bool> optionalBool(const Json& object, std::string_view key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        throw KindError(key, "a truth value");
    return value->get<bool>();
}

std::optional<QString> optionalString(const Json& object, std::string_view key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw KindError(key, "a text");
    return toQString(*value);
}

const Json* optionalObject(const Json& object, std::string_view key)
{
    const Json* value = presentValue(object, key);
    if (value && !value->is_object())
        throw KindError(key, "an object");
    return value;
}

const Json* optionalArray(const Json& object, std::string_view key)
{
    const Json* value = presentValue(object, key);
    if (value && !value->is_array())
        throw KindError(key, "a list");
    return value;
}

qint64 requiredInt(const Json& object, std::string_view key)
{
    const Json& value = required(object, key, "an integer");
    if (!value.is_number_integer())
        throw KindError(key, "an integer");
    return value.get<qint64>();
}

double requiredDouble(const Json& object, std::string_view key)
{
    const Json& value = required(object, key, "a number");
    if (!value.is_number())
        throw KindError(key, "a number");
    return value.get<double>();
}

bool requiredBool(const Json& object, std::string_view key)
{
    const Json& value = required(object, key, "a truth value");
    if (!value.is_boolean())
        throw KindError(key, "a truth value");
    return value.get<bool>();
}

QString requiredString(const Json& object, std::string_view key)
{
    const Json& value = required(object, key, "a text");
    if (!value.is_string())
        throw KindError(key, "a text");
    return toQString(value);
}

Json fromOptional(const std::optional<QString>& value)
{
    // An empty string is still a value and is written as "", not as null.
    return value ? fromString(*value) : Json(nullptr);
}

Json fromOptional(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json fromOptional(const std::optional<double>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json fromOptional(const std::optional<bool>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace zendor::json
