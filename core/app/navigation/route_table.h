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

// For RouteTable::page: the services a page takes after its arguments, in constructor order,
// each the route scope's entry: `table.page<CartPage, CartController>(name, withServices<AppUtil>)`.
// `ServiceLocator` stands for the route's locator, for a page that looks up more later; a
// struct of services with `static T from(ServiceLocator&)` is filled by it.
template <class... Services>
struct PageServices {
};
template <class... Services>
inline constexpr PageServices<Services...> withServices{};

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

template <class Service>
concept FilledFromLocator = requires(ServiceLocator& locator)
{
    {
        Service::from(locator)
        } -> std::same_as<Service>;
};

template <class Service>
decltype(auto) pageService(RouteScope& scope)
{
    if constexpr (std::same_as<Service, ServiceLocator>)
        return (scope.locator());
    else if constexpr (FilledFromLocator<Service>)
        return Service::from(scope.locator());
    else
        return scope.locator().get<Service>();
}

} // namespace route_detail

// The rows the features add, in the order names are tested.
class RouteTable {
public:
    // A page built from its route's holder (unless NoHolder), the route's arguments, which
    // are read and type-checked before anything is built, and the services it names from the
    // route's scope: `table.page<VerifyPage, LoginController, QString>(routes::verify)`.
    template <class Page, class Holder = NoHolder, class... Args, class... Services>
    void page(const QString& name, PageServices<Services...> = {})
    {
        add(RouteRow{name,
                     [](const RouteArguments& arguments) -> PageBuilder {
                         return [values = route_detail::readArguments<Args...>(arguments)](RouteScope& scope) {
                             return std::apply(
                                 [&scope](const Args&... read) {
                                     return build<Page, Holder>(scope, read...,
                                                                route_detail::pageService<Services>(scope)...);
                                 },
                                 values);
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
    static QWidget* build([[maybe_unused]] RouteScope& scope, Args&&... arguments);

    std::vector<RouteRow> rows_;
    std::vector<std::any> examples_;
};

template <class Page, class Holder, class... Args>
QWidget* RouteTable::build([[maybe_unused]] RouteScope& scope, Args&&... arguments)
{
    if constexpr (std::same_as<Holder, NoHolder>)
        return new Page(std::forward<Args>(arguments)...);
    else
        return new Page(scope.holder<Holder>(), std::forward<Args>(arguments)...);
}

} // namespace zendor
