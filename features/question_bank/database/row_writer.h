#pragma once

#include "features/question_bank/database/sql_value.h"
#include "features/question_bank/database/sqlite_connection.h"
#include "features/question_bank/database/table_column.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

namespace zendor {

enum class RowWriteMode {
    insert, // a taken id fails
    upsert, // a taken id updates the named columns and keeps the others
};

// Writes rows that name only some columns of a table (the first column is its
// primary key). Each distinct set of named columns is prepared once per writer,
// so a batch of similar rows costs one bind and one step each.
class RowWriter {
public:
    RowWriter(SqliteConnection& connection, std::string_view table, std::span<const std::string_view> columns,
              RowWriteMode mode);

    void write(const ColumnValues& values);

private:
    std::string statementFor(const ColumnValues& values) const;

    SqliteConnection& connection_;
    std::string_view table_;
    std::span<const std::string_view> columns_;
    RowWriteMode mode_;
    std::unordered_map<std::uint64_t, SqliteStatement*> statements_;
};

template <typename Table>
constexpr auto columnNamesOf()
{
    std::array<std::string_view, columnCountOf<Table>> names{};
    forEachColumn<Table>([&](std::size_t index, const auto& column) { names[index] = column.name; });
    return names;
}

template <typename Table>
inline constexpr auto columnNames = columnNamesOf<Table>();

template <typename Table>
RowWriter rowWriter(SqliteConnection& connection, RowWriteMode mode)
{
    return RowWriter(connection, Table::name, columnNames<Table>, mode);
}

} // namespace zendor
