#pragma once

#include <QString>

#include <any>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace zendor {

// A route's argument is one value or a list read by position; an empty std::any is none.
// A std::optional<T> counts as T when it holds a value and as none when it does not.
using RouteArgumentList = std::vector<std::any>;

// An argument of the wrong type: the caller's fault, so the route is not built.
class RouteArgumentError : public std::invalid_argument {
public:
    RouteArgumentError(const QString& routeName, const QString& position, const QString& expected);
};

// Reads one route's argument (or one item of its list) with the row's type checks.
class RouteArguments {
public:
    RouteArguments(QString routeName, std::any value, QString position = QStringLiteral("argument"));

    bool isNone() const { return !value_.has_value(); }

    // None gives nullopt; a value of another type throws RouteArgumentError.
    template <class T>
    std::optional<T> optional() const
    {
        if (isNone())
            return std::nullopt;
        if (const T* direct = std::any_cast<T>(&value_))
            return *direct;
        if (const auto* wrapped = std::any_cast<std::optional<T>>(&value_))
            return *wrapped;
        if constexpr (std::integral<T> && !std::same_as<T, bool>) {
            if (const auto whole = wholeNumber())
                return static_cast<T>(*whole);
        }
        throw RouteArgumentError(routeName_, position_, typeName(typeid(T)));
    }

    // As optional, but none is an error too.
    template <class T>
    T required() const
    {
        if (std::optional<T> value = optional<T>())
            return *value;
        throw RouteArgumentError(routeName_, position_, typeName(typeid(T)));
    }

    // A bool or none; none counts as false.
    bool flagOrFalse() const { return optional<bool>().value_or(false); }

    // Item `index` of a list argument; anything but a list long enough throws.
    RouteArguments at(std::size_t index) const;

private:
    std::optional<long long> wholeNumber() const;
    static QString typeName(const std::type_info& type);

    QString routeName_;
    std::any value_;
    QString position_;
};

} // namespace zendor
