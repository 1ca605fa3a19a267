/*
 * Collects rows in the order they are added, each with an example argument.
 */
#include "core/app/navigation/route_table.h"

#include <algorithm>

namespace zendor {

void RouteTable::add(RouteRow row, std::any example)
{
    // Both vectors must grow together, since exampleArguments uses the row's index in examples_.
    rows_.push_back(std::move(row));
    examples_.push_back(std::move(example));
}

void RouteTable::add(const QString& name, PageBuilder build)
{
    add(RouteRow{name, [build = std::move(build)](const RouteArguments&) { return build; }});
}

std::any RouteTable::exampleArguments(const QString& name) const
{
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const RouteRow& r) { return r.name == name; });
    // An unknown name gives an empty std::any, as does a row without an example.
    return row == rows_.end() ? std::any() : examples_[static_cast<std::size_t>(row - rows_.begin())];
}

} // namespace zendor
