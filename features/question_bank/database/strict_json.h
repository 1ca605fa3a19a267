#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

// Strict readers of optional JSON values: a missing key or null reads as empty,
// a present value of another kind throws KindError.
namespace zendor::strict_json {

using Json = nlohmann::ordered_json;

class KindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwKindError(const std::string& key, const char* expected, const Json& found);

// Present and not null: the value at `key`; else nullptr.
const Json* presentValue(const Json& object, const std::string& key);

std::optional<qint64> optionalInt(const Json& object, const std::string& key);
std::optional<double> optionalDouble(const Json& object, const std::string& key);
std::optional<QString> optionalString(const Json& object, const std::string& key);
std::optional<bool> optionalBool(const Json& object, const std::string& key);

template <typename T>
std::optional<T> optionalValue(const Json& object, const std::string& key)
{
    if constexpr (std::is_same_v<T, qint64>)
        return optionalInt(object, key);
    else if constexpr (std::is_same_v<T, double>)
        return optionalDouble(object, key);
    else if constexpr (std::is_same_v<T, QString>)
        return optionalString(object, key);
    else
        return optionalBool(object, key);
}

// The JSON form of an optional value: null when empty.
template <typename T>
Json jsonOrNull(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

} // namespace zendor::strict_json
