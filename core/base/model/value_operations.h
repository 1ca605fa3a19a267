/*
 * Text, hash and type name are each chosen at compile time by a chain of `if constexpr` tests in
 * which the first match wins, so the order of the branches is part of the behaviour. Records are
 * walked with forEachField, whose callback calls toText or hashValue again for each field, and
 * optionals and containers recurse in the same way. Unions answer through their own text() and
 * hash(). A type that fits no branch of toText or hashValue stops the build, while typeName falls
 * back to "dynamic".
 */
#pragma once

// The generic operations every immutable value shares: equality, hash and text form,
// derived from the field descriptions of records and union cases.

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/immutable_map.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <charconv>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zendor::model {

template <class T>
concept Generated = requires
{
    {
        T::zendorTypeName()
        } -> std::convertible_to<QString>;
}
&&boost::describe::has_describe_members<T>::value;

// Only the presence of isZendorUnion counts; its value is not read, so a member set to false would
// still mark the type as a union.
template <class T>
concept UnionValue = requires
{
    T::isZendorUnion;
};

// An enum without described enumerators fails this test and needs zendorToText to print, yet it
// still hashes, because hashValue accepts every enum by its underlying number.
template <class T>
concept DescribedEnum = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;

template <class T>
struct IsOptional : std::false_type {
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
};

template <class T>
struct IsSharedPtr : std::false_type {
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
};

// Both member types are required: std::set has key_type but no mapped_type, so it counts as
// ListLike and prints in square brackets.
template <class T>
concept MapLike = requires(const T& m)
{
    typename T::key_type;
    typename T::mapped_type;
    m.begin();
    m.end();
};

// Strings have begin, end and size too. Without their exclusion typeName would describe
// std::string as a list instead of "dynamic".
template <class T>
concept ListLike = !MapLike<T> && !std::same_as<T, QString> && !std::same_as<T, std::string> && requires(const T& l)
{
    typename T::value_type;
    l.begin();
    l.end();
    l.size();
};

// Types without generated operations print or hash through these, found by lookup.
template <class T>
concept HasCustomText = requires(const T& v)
{
    {
        zendorToText(v)
        } -> std::convertible_to<QString>;
};
template <class T>
concept HasCustomHash = requires(const T& v)
{
    {
        zendorHash(v)
        } -> std::convertible_to<std::size_t>;
};

// Calls f(descriptor) for every public field of T in declaration order.
template <class T, class F>
void forEachField(F&& f)
{
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    // Each descriptor is an empty object passed by value; its name and pointer are static, which
    // lets callers write value.*descriptor.pointer. Private and inherited members are not visited,
    // so they would be missing from text, hash and equality alike.
    boost::mp11::mp_for_each<Members>(std::forward<F>(f));
}

// ---- type names ----

template <class T>
QString typeName()
{
    // bool has to come before the integral test, since it is an integral type and would be named
    // "int". Wrappers add to the inner name: a std::optional<double> gives "double?".
    if constexpr (Generated<T>)
        return T::zendorTypeName();
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("bool");
    else if constexpr (std::is_integral_v<T>)
        return QStringLiteral("int");
    else if constexpr (std::is_floating_point_v<T>)
        return QStringLiteral("double");
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("String");
    else if constexpr (DescribedEnum<T>)
        return zendorEnumName(T{});
    else if constexpr (requires {
                           {
                               T::zendorClassName()
                               } -> std::convertible_to<QString>;
                       })
        return T::zendorClassName();
    else if constexpr (IsOptional<T>::value)
        return typeName<typename T::value_type>() + QStringLiteral("?");
    else if constexpr (ListLike<T>)
        return QStringLiteral("List<") + typeName<typename T::value_type>() + QStringLiteral(">");
    else
        return QStringLiteral("dynamic");
}

// ---- text form ----

QString doubleText(double value);

// Declared ahead because fieldsText and toText call each other; for a field of a built-in type
// such as int, argument-dependent lookup would not find the later definition.
template <class T>
QString toText(const T& value);

// A type named P with the fields x = 1 and y = 2.0 gives "P(x: 1, y: 2.0)".
template <class T>
QString fieldsText(const T& value)
{
    QStringList parts;
    forEachField<T>([&](auto descriptor) {
        parts << QString::fromLatin1(descriptor.name) + QStringLiteral(": ") + toText(value.*descriptor.pointer);
    });
    return T::zendorTypeName() + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Strings come out without quotes or escapes, so a list holding the one string "a, b" prints as
// [a, b], just like a list of two. The text therefore can't be parsed back or used to compare
// values. JSON is tested before the containers because it also offers begin, end, size and
// value_type.
template <class T>
QString toText(const T& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, std::string>)
        return QString::fromStdString(value);
    else if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_integral_v<T>)
        return QString::number(value);
    else if constexpr (std::is_floating_point_v<T>)
        return doubleText(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, std::nullopt_t>)
        return QStringLiteral("null");
    else if constexpr (DescribedEnum<T>)
        return zendorEnumName(value) + QLatin1Char('.') +
               QString::fromLatin1(boost::describe::enum_to_string(value, "unknown"));
    else if constexpr (IsOptional<T>::value)
        return value ? toText(*value) : QStringLiteral("null");
    else if constexpr (UnionValue<T>)
        return value.text();
    else if constexpr (Generated<T>)
        return fieldsText(value);
    else if constexpr (HasCustomText<T>)
        return zendorToText(value);
    else if constexpr (IsSharedPtr<T>::value) {
        if (!value)
            return QStringLiteral("null");
        return toText(*value);
    } else if constexpr (std::is_same_v<T, QLocale>)
        return value.name();
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.toString(Qt::ISODateWithMs);
    else if constexpr (nlohmann::detail::is_basic_json<T>::value)
        return QString::fromStdString(value.dump());
    else if constexpr (MapLike<T>) {
        QStringList parts;
        for (const auto& [key, mapped] : value)
            parts << toText(key) + QStringLiteral(": ") + toText(mapped);
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    } else if constexpr (ListLike<T>) {
        QStringList parts;
        for (const auto& element : value)
            parts << toText(element);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for a real
        // type, not when the template itself is parsed.
        static_assert(sizeof(T) == 0, "no text form for this type: give it zendorToText");
    }
}

// ---- hash ----

inline std::size_t combineHash(std::size_t seed, std::size_t value)
{
    // Seed and value play different parts, so the order in which hashes are combined matters. The
    // unsigned arithmetic wraps on overflow, which is harmless here.
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Values that compare equal must hash equal, so each branch has to follow the type's own ==. A
// shared_ptr without a zendorHash is hashed by address, as its == compares addresses, although
// toText prints the object behind it. The seed 1 sets a filled optional apart from an empty one:
// with a 64-bit size_t, content hashing to 0 gives 0x9e3779b97f4a7c54, while empty gives 0.
template <class T>
std::size_t hashValue(const T& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return qHash(value);
    else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
        return std::hash<T>{}(value);
    else if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (IsOptional<T>::value)
        return value ? combineHash(1, hashValue(*value)) : 0;
    else if constexpr (UnionValue<T>)
        return value.hash();
    else if constexpr (Generated<T>) {
        // Starting from the type name keeps two record types with the same field values from
        // sharing a hash by construction.
        std::size_t seed = qHash(T::zendorTypeName());
        forEachField<T>([&](auto descriptor) { seed = combineHash(seed, hashValue(value.*descriptor.pointer)); });
        return seed;
    } else if constexpr (HasCustomHash<T>)
        return zendorHash(value);
    else if constexpr (IsSharedPtr<T>::value)
        return std::hash<const void*>{}(value.get());
    else if constexpr (std::is_same_v<T, QLocale>)
        return qHash(value.name());
    else if constexpr (std::is_same_v<T, QDateTime>)
        return qHash(value);
    else if constexpr (nlohmann::detail::is_basic_json<T>::value)
        return std::hash<T>{}(value);
    else if constexpr (MapLike<T>) {
        // Order-independent, as map equality is.
        std::size_t sum = 0;
        // Key and value are combined within a pair before the sum, so {a: 1, b: 2} and {a: 2, b:
        // 1} normally differ, while adding the pairs in another order gives the same total.
        for (const auto& [key, mapped] : value)
            sum += combineHash(hashValue(key), hashValue(mapped));
        return combineHash(value.size(), sum);
    } else if constexpr (ListLike<T>) {
        std::size_t seed = value.size();
        for (const auto& element : value)
            seed = combineHash(seed, hashValue(element));
        return seed;
    } else {
        static_assert(sizeof(T) == 0, "no hash for this type: give it zendorHash");
    }
}

// ---- equality ----

template <class T>
bool fieldsEqual(const T& a, const T& b)
{
    // Besides saving work, this makes a record with a NaN field equal to itself, although a
    // separate copy of it compares unequal.
    if (&a == &b)
        return true;
    bool equal = true;
    forEachField<T>([&](auto descriptor) {
        // mp_for_each can't be left early, so the flag skips the remaining comparisons once one
        // field differs.
        if (equal)
            equal = (a.*descriptor.pointer == b.*descriptor.pointer);
    });
    return equal;
}

// Values of different concrete classes (another case, another payload type) are never equal.
template <class A, class B>
bool equals(const A& a, const B& b)
{
    // The types are compared as declared, without conversion: equals(1, 1.0) is false. The == is
    // compiled only for matching types, so unrelated ones need no operator between them.
    if constexpr (std::is_same_v<A, B>)
        return a == b;
    else
        return false;
}

// For unordered containers keyed by generated values.
struct Hash {
    template <class T>
    std::size_t operator()(const T& value) const
    {
        return hashValue(value);
    }
};

} // namespace zendor::model
