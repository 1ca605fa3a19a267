/*
 * Reads a type-erased route argument, whole or item by item, and words the error for a mismatch
 * with the route, position and expected type.
 */
#include "core/app/navigation/route_arguments.h"

#include <boost/core/demangle.hpp>

namespace zendor {

RouteArgumentError::RouteArgumentError(const QString& routeName, const QString& position, const QString& expected)
    : std::invalid_argument(QStringLiteral("Route %1: %2 is not %3").arg(routeName, position, expected).toStdString())
{
}

RouteArguments::RouteArguments(QString routeName, std::any value, QString position)
    : routeName_(std::move(routeName)), value_(std::move(value)), position_(std::move(position))
{
}

// The item carries its own position into later errors: index 2 of a two-item list reports
// "argument [2] is not present (the list is too short)".
RouteArguments RouteArguments::at(std::size_t index) const
{
    const auto* list = std::any_cast<RouteArgumentList>(&value_);
    const QString itemPosition = QStringLiteral("argument [%1]").arg(index);
    if (!list)
        throw RouteArgumentError(routeName_, position_, QStringLiteral("a list"));
    if (index >= list->size())
        throw RouteArgumentError(routeName_, itemPosition, QStringLiteral("present (the list is too short)"));
    return RouteArguments(routeName_, (*list)[index], itemPosition);
}

// std::any_cast matches the exact type only, so optional falls back to this when, say, an int was
// pushed where a long long is read.
std::optional<long long> RouteArguments::wholeNumber() const
{
    if (const int* value = std::any_cast<int>(&value_))
        return *value;
    if (const long* value = std::any_cast<long>(&value_))
        return *value;
    if (const long long* value = std::any_cast<long long>(&value_))
        return *value;
    return std::nullopt;
}

QString RouteArguments::typeName(const std::type_info& type)
{
    return QString::fromStdString("a " + boost::core::demangle(type.name()));
}

} // namespace zendor
