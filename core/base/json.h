#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zendor {

// Keeps key order and tells integers from reals, which the strict readers need.
using Json = nlohmann::ordered_json;

namespace json {

// Deeper values are refused while parsing: copying or printing one recurses once a level, and
// no answer of ours comes near it.
inline constexpr int kMaxDepth = 512;

// JSON text to a value; throws Json::parse_error for text that is not JSON, nests deeper than
// kMaxDepth or holds a number out of range (1e400). The parser is compiled once, here, rather
// than in every source that reads JSON.
Json parse(std::string_view text);
// As parse, but text that is not JSON gives a discarded value (is_discarded()).
Json parseOrDiscarded(std::string_view text);
// Where the parser starts reading the value: past a UTF-8 byte order mark and the spacing.
std::size_t valueStart(std::string_view text);

// A value is present but of the wrong kind.
class KindError : public std::runtime_error {
public:
    KindError(std::string_view key, std::string_view expected);
};

// The value under key, or none when the key is absent or null.
const Json* presentValue(const Json& object, std::string_view key);

// Strict readers: absent or null gives none, another kind throws KindError.
std::optional<qint64> optionalInt(const Json& object, std::string_view key);
std::optional<double> optionalDouble(const Json& object, std::string_view key);
std::optional<bool> optionalBool(const Json& object, std::string_view key);
std::optional<QString> optionalString(const Json& object, std::string_view key);
const Json* optionalObject(const Json& object, std::string_view key);
const Json* optionalArray(const Json& object, std::string_view key);

// As above, for values that must be present.
qint64 requiredInt(const Json& object, std::string_view key);
double requiredDouble(const Json& object, std::string_view key);
bool requiredBool(const Json& object, std::string_view key);
QString requiredString(const Json& object, std::string_view key);

// Writing helpers: none becomes JSON null.
Json fromOptional(const std::optional<QString>& value);
Json fromOptional(const std::optional<qint64>& value);
Json fromOptional(const std::optional<double>& value);
Json fromOptional(const std::optional<bool>& value);

inline Json fromString(const QString& value)
{
    return value.toStdString();
}
inline QString toQString(const Json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

} // namespace json
} // namespace zendor
