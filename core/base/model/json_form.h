#pragma once

// JSON forms of records, from one key table written beside ZENDOR_RECORD:
//
//     ZENDOR_JSON_KEYS(VerifyModel, (data, "data"))
//
// Reading is strict: a key that is absent or null gives an empty optional (or null pointer);
// a present value of the wrong kind, or a missing value for a field that is not optional,
// throws json::KindError naming the key. Records nest (an object), lists are JSON arrays.
// Writing follows the table's order; an empty field is written as null, or left out with
// ZENDOR_JSON_PRESENT_KEYS. The table also gives the record the members
// `static Name fromJson(const Json&)` and `Json toJson() const`.

#include "core/base/json.h"
#include "core/base/model/immutable_list.h"

#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/tuple/elem.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace zendor::json {

// One row of a key table: the field and the key it travels under.
template <class R, class F>
struct Key {
    F R::*member;
    std::string_view name;
};

template <class R, class F>
constexpr Key<R, F> key(F R::*member, std::string_view name)
{
    return {member, name};
}

// What a record writes for an empty field.
enum class EmptyField { null, omitted };

template <class T>
concept Record = requires
{
    T::zendorJsonKeys();
    {
        T::zendorJsonName
        } -> std::convertible_to<std::string_view>;
};

namespace detail {

template <class T>
struct Optional : std::false_type {
};
template <class T>
struct Optional<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class T>
struct Shared : std::false_type {
};
template <class T>
struct Shared<std::shared_ptr<const T>> : std::true_type {
    using Value = T;
};

template <class T>
struct List : std::false_type {
};
template <class T>
struct List<model::ImmutableList<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct List<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
constexpr bool isEmptiable = Optional<T>::value || Shared<T>::value;

} // namespace detail

template <class T>
T readValue(const Json& value, std::string_view where);
template <class T>
Json writeValue(const T& value);

// The kind a value of T must have, as the error texts name it.
template <class T>
std::string_view expectedKind()
{
    if constexpr (std::is_same_v<T, bool>)
        return "a truth value";
    else if constexpr (std::is_integral_v<T>)
        return "an integer";
    else if constexpr (std::is_floating_point_v<T>)
        return "a number";
    else if constexpr (std::is_same_v<T, QString>)
        return "a text";
    else if constexpr (detail::List<T>::value)
        return "a list";
    else if constexpr (detail::Optional<T>::value)
        return expectedKind<typename detail::Optional<T>::Value>();
    else if constexpr (detail::Shared<T>::value || Record<T>)
        return "an object";
    else
        return "a value";
}

// A value that may be null: none for an empty optional or pointer, else a null throws.
template <class T>
T readNullable(const Json* value, std::string_view where)
{
    if constexpr (detail::Optional<T>::value) {
        if (!value)
            return std::nullopt;
        return readValue<typename detail::Optional<T>::Value>(*value, where);
    } else if constexpr (detail::Shared<T>::value) {
        if (!value)
            return nullptr;
        return std::make_shared<const typename detail::Shared<T>::Value>(
            readValue<typename detail::Shared<T>::Value>(*value, where));
    } else {
        if (!value)
            throw KindError(where, expectedKind<T>());
        return readValue<T>(*value, where);
    }
}

// The field under key of an object, read strictly as T.
template <class T>
T readField(const Json& object, std::string_view key)
{
    return readNullable<T>(presentValue(object, key), key);
}

// Every field of the key table, in its order, so the first bad key is the one reported.
template <Record T>
T readRecord(const Json& object)
{
    T record{};
    std::apply(
        [&](const auto&... keys) {
            ((record.*keys.member = readField<std::remove_cvref_t<decltype(record.*keys.member)>>(object, keys.name)),
             ...);
        },
        T::zendorJsonKeys());
    return record;
}

// A whole record; a value that is not an object throws KindError naming the record.
template <Record T>
T fromJson(const Json& value)
{
    if (!value.is_object())
        throw KindError(T::zendorJsonName, "an object");
    return readRecord<T>(value);
}

template <Record T>
Json toJson(const T& record)
{
    Json object = Json::object();
    std::apply(
        [&](const auto&... keys) {
            const auto write = [&](const auto& key) {
                const auto& field = record.*key.member;
                if constexpr (T::zendorJsonEmptyField == EmptyField::omitted &&
                              detail::isEmptiable<std::remove_cvref_t<decltype(field)>>) {
                    if (!field)
                        return;
                }
                object[std::string(key.name)] = writeValue(field);
            };
            (write(keys), ...);
        },
        T::zendorJsonKeys());
    return object;
}

// A present, non-null value read as T; `where` names it in errors ("items[2]" inside a list).
template <class T>
T readValue(const Json& value, std::string_view where)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            throw KindError(where, expectedKind<T>());
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer())
            throw KindError(where, expectedKind<T>());
        return static_cast<T>(value.get<qint64>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number())
            throw KindError(where, expectedKind<T>());
        return value.get<T>();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.is_string())
            throw KindError(where, expectedKind<T>());
        return toQString(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (detail::List<T>::value) {
        using Element = typename detail::List<T>::Element;
        if (!value.is_array())
            throw KindError(where, expectedKind<T>());
        std::vector<Element> elements;
        elements.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            const Json& element = value[index];
            const std::string place = std::string(where) + "[" + std::to_string(index) + "]";
            elements.push_back(readNullable<Element>(element.is_null() ? nullptr : &element, place));
        }
        return T(std::move(elements));
    } else if constexpr (Record<T>) {
        if (!value.is_object())
            throw KindError(where, expectedKind<T>());
        return readRecord<T>(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reader for this field type");
    }
}

template <class T>
Json writeValue(const T& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return fromString(value);
    else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> || std::is_same_v<T, Json>)
        return Json(value);
    else if constexpr (std::is_integral_v<T>)
        return Json(static_cast<qint64>(value));
    else if constexpr (detail::isEmptiable<T>)
        return value ? writeValue(*value) : Json(nullptr);
    else if constexpr (detail::List<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(writeValue(element));
        return array;
    } else if constexpr (Record<T>)
        return toJson(value);
    else
        static_assert(sizeof(T) == 0, "no JSON writer for this field type");
}

} // namespace zendor::json

#define ZENDOR_DETAIL_JSON_KEY(r, Type, index, pair)                                                                   \
    BOOST_PP_COMMA_IF(index)::zendor::json::key(&Type::BOOST_PP_TUPLE_ELEM(2, 0, pair), BOOST_PP_TUPLE_ELEM(2, 1, pair))

#define ZENDOR_DETAIL_JSON(Type, emptyField, ...)                                                                      \
public:                                                                                                                \
    static constexpr std::string_view zendorJsonName = #Type;                                                          \
    static constexpr ::zendor::json::EmptyField zendorJsonEmptyField = emptyField;                                     \
    static constexpr auto zendorJsonKeys()                                                                             \
    {                                                                                                                  \
        return std::tuple{                                                                                             \
            BOOST_PP_SEQ_FOR_EACH_I(ZENDOR_DETAIL_JSON_KEY, Type, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))};             \
    }                                                                                                                  \
    static Type fromJson(const ::zendor::Json& json)                                                                   \
    {                                                                                                                  \
        return ::zendor::json::fromJson<Type>(json);                                                                   \
    }                                                                                                                  \
    ::zendor::Json toJson() const                                                                                      \
    {                                                                                                                  \
        return ::zendor::json::toJson(*this);                                                                          \
    }

// Inside a record's body: ZENDOR_JSON_KEYS(Name, (field, "json_key"), ...); empty fields are written as null.
#define ZENDOR_JSON_KEYS(Type, ...) ZENDOR_DETAIL_JSON(Type, ::zendor::json::EmptyField::null, __VA_ARGS__)
// As ZENDOR_JSON_KEYS, but an empty field is left out of the written object.
#define ZENDOR_JSON_PRESENT_KEYS(Type, ...) ZENDOR_DETAIL_JSON(Type, ::zendor::json::EmptyField::omitted, __VA_ARGS__)
