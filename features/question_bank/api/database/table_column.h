#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace zendor::question_bank {

// One column of a table and the row field that holds it. `T` is qint64, double,
// QString or bool (stored as INTEGER 0 or 1). The name is also the JSON key.
template <typename Row, typename T>
struct TableColumn {
    using Value = T;
    std::string_view name;
    std::string_view sqlType;
    std::string_view constraint; // empty: none
    std::optional<T> Row::*field;
};

// Calls `visit(index, column)` for every column of `Table`, in column order.
template <typename Table, typename Visit>
constexpr void forEachColumn(Visit&& visit)
{
    std::apply(
        [&](const auto&... columns) {
            std::size_t index = 0;
            (visit(index++, columns), ...);
        },
        Table::columns);
}

template <typename Table>
constexpr std::size_t columnCountOf = std::tuple_size_v<std::remove_const_t<decltype(Table::columns)>>;

template <typename Table>
constexpr auto columnNamesOf()
{
    std::array<std::string_view, columnCountOf<Table>> names{};
    forEachColumn<Table>([&](std::size_t index, const auto& column) { names[index] = column.name; });
    return names;
}

template <typename Table>
inline constexpr auto columnNames = columnNamesOf<Table>();

} // namespace zendor::question_bank
