#pragma once

#include "features/question_bank/api/database/table_column.h"
#include "features/question_bank/database/sql_value.h"
#include "features/question_bank/database/sqlite_connection.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

namespace zendor::question_bank {

enum class RowWriteMode {
    insert, // a taken id fails
    upsert, // a taken id updates the named columns and keeps the others
};

// Writes rows that name only some columns of a table (the first column is its
// primary key). Each distinct set of named columns is prepared once per writer,
// so a batch of similar rows costs one bind and one step each.
//
// An upsert tries the plain INSERT first and updates the named columns only when
// the key is taken. That has the effect of INSERT ... ON CONFLICT(id) DO UPDATE,
// which SQLite runs about three times slower on these WITHOUT ROWID tables, and
// installing a package is nearly all new rows.

class RowWriter {
public:
    RowWriter(SqliteConnection& connection, std::string_view table, std::span<const std::string_view> columns,
              RowWriteMode mode);

    // True when the row was inserted, false when an upsert found its key taken and updated it.
    bool write(const ColumnValues& values);

private:
    struct Statements {
        SqliteStatement* insert = nullptr;
        SqliteStatement* update = nullptr; // prepared on the first taken key
    };

    std::string insertStatement(const ColumnValues& values) const;
    std::string updateStatement(const ColumnValues& values) const;
    void update(Statements& statements, const ColumnValues& values);

    SqliteConnection& connection_;
    std::string_view table_;
    std::span<const std::string_view> columns_;
    RowWriteMode mode_;
    std::unordered_map<std::uint64_t, Statements> statements_;
};

template <typename Table>
RowWriter rowWriter(SqliteConnection& connection, RowWriteMode mode)
{
    return RowWriter(connection, Table::name, columnNames<Table>, mode);
}

} // namespace zendor::question_bank
