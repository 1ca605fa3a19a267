#pragma once

#include "core/app/navigation/route_arguments.h"
#include "core/app/navigation/route_definition.h"
#include "core/widget/route_scope.h"

#include <QString>

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zendor {

// One line of the route table: a name, and how its argument becomes a page. `page` reads the
// argument (throwing RouteArgumentError on a wrong type) and returns the page's builder.
struct RouteRow {
    QString name;
    std::function<PageBuilder(const RouteArguments& arguments)> page;
};

// For RouteTable::page: the page has no state holder of its own.
struct NoHolder {};

namespace route_detail {

template <class T>
struct ArgumentReader {
    static T read(const RouteArguments& arguments) { return arguments.required<T>(); }
};

// A std::optional<T> position may hold none.
template <class T>
struct ArgumentReader<std::optional<T>> {
    static std::optional<T> read(const RouteArguments& arguments) { return arguments.optional<T>(); }
};

// One argument is the whole value; several are a list read by position.
template <class... Args>
std::tuple<Args...> readArguments(const RouteArguments& arguments)
{
    if constexpr (sizeof...(Args) == 1) {
        return {ArgumentReader<Args>::read(arguments)...};
    } else {
        return [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            return std::tuple<Args...>{ArgumentReader<Args>::read(arguments.at(I))...};
        }
        (std::index_sequence_for<Args...>{});
    }
}

// An argument of the row's shape, for checks that build every page.
template <class... Args>
std::any exampleArguments()
{
    if constexpr (sizeof...(Args) == 0 || !(std::default_initializable<Args> && ...))
        return {};
    else if constexpr (sizeof...(Args) == 1)
        return std::any(std::tuple_element_t<0, std::tuple<Args...>>{});
    else
        return RouteArgumentList{std::any(Args{})...};
}

} // namespace route_detail

// The rows the features add, in the order names are tested.
class RouteTable {
public:
    // A page built from its route's holder (unless NoHolder) and the route's arguments, which
    // are read and type-checked before anything is built:
    // `table.page<VerifyPage, LoginController, QString>(routes::verify)`.
    template <class Page, class Holder = NoHolder, class... Args>
    void page(const QString& name)
    {
        add(RouteRow{name,
                     [](const RouteArguments& arguments) -> PageBuilder {
                         return [values = route_detail::readArguments<Args...>(arguments)](RouteScope& scope) {
                             return std::apply(
                                 [&scope](const Args&... read) { return build<Page, Holder>(scope, read...); }, values);
                         };
                     }},
            route_detail::exampleArguments<Args...>());
    }

    // A row that reads its argument in its own way; `example` is an argument it accepts.
    void add(RouteRow row, std::any example = {});
    // A row without argument whose page `build` makes in its route's scope, for a page built
    // otherwise than from its holder alone (the form another page embeds).
    void add(const QString& name, PageBuilder build);

    const std::vector<RouteRow>& rows() const { return rows_; }
    std::any exampleArguments(const QString& name) const;

private:
    template <class Page, class Holder, class... Args>
    static QWidget* build([[maybe_unused]] RouteScope& scope, const Args&... arguments);

    std::vector<RouteRow> rows_;
    std::vector<std::any> examples_;
};

template <class Page, class Holder, class... Args>
QWidget* RouteTable::build([[maybe_unused]] RouteScope& scope, const Args&... arguments)
{
    if constexpr (std::same_as<Holder, NoHolder>)
        return new Page(arguments...);
    else
        return new Page(scope.holder<Holder>(), arguments...);
}

} // namespace zendor
