/*
 * Reads optional members of a JSON object without coercing one kind into another. Each reader
 * looks its key up through presentValue, gives nullopt when the key is missing or null, and throws
 * KindError when the value is of the wrong kind.
 */
#include "features/question_bank/database/strict_json.h"

namespace zendor::strict_json {

void throwKindError(const std::string& key, const char* expected, const Json& found)
{
    throw KindError("JSON key \"" + key + "\" should hold " + expected + " or null, found " + found.type_name() +
                    " " + found.dump());
}

// The pointer leads into `object` itself, so it must not outlive or be kept across changes to it.
const Json* presentValue(const Json& object, const std::string& key)
{
    if (!object.is_object())
        throw KindError("Expected a JSON object, found " + std::string(object.type_name()));
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

std::optional<qint64> optionalInt(const Json& object, const std::string& key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    // This comes before the integer test, which unsigned numbers pass too: 9223372036854775808,
    // one above the maximum, would otherwise turn negative in the conversion.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        throwKindError(key, "a whole number that fits 64 bits", *value);
    // A number written as 1.0 is held as floating point and is refused.
    if (!value->is_number_integer())
        throwKindError(key, "a whole number", *value);
    return value->get<qint64>();
}

std::optional<double> optionalDouble(const Json& object, const std::string& key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    // Whole numbers are accepted here, so 3 reads as 3.0.
    if (!value->is_number())
        throwKindError(key, "a number", *value);
    return value->get<double>();
}

std::optional<QString> optionalString(const Json& object, const std::string& key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throwKindError(key, "a string", *value);
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<bool> optionalBool(const Json& object, const std::string& key)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    // The numbers 0 and 1 do not pass as booleans.
    if (!value->is_boolean())
        throwKindError(key, "a boolean", *value);
    return value->get<bool>();
}

} // namespace zendor::strict_json
