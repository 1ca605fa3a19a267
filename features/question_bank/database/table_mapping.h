#pragma once

#include "core/base/model/json_form.h"
#include "features/question_bank/api/database/table_column.h"
#include "features/question_bank/database/sql_value.h"
#include "features/question_bank/database/sqlite_statement.h"

#include <array>
#include <string>

// Generic conversions between row classes and SQL values or JSON, driven by each
// table's column list, so every table maps its rows the same way.
namespace zendor::question_bank {

template <typename T>
SqlValue toSqlValue(const std::optional<T>& value)
{
    if (!value)
        return std::monostate{};
    if constexpr (std::is_same_v<T, bool>)
        return qint64(*value ? 1 : 0);
    else
        return *value;
}

template <typename T>
std::optional<T> readColumn(const SqliteStatement& statement, int column)
{
    if (column < 0 || statement.isNull(column))
        return std::nullopt;
    if constexpr (std::is_same_v<T, qint64>)
        return statement.integer(column);
    else if constexpr (std::is_same_v<T, double>)
        return statement.real(column);
    else if constexpr (std::is_same_v<T, QString>)
        return statement.text(column);
    else
        return statement.integer(column) != 0;
}

// "CREATE TABLE IF NOT EXISTS name (col TYPE constraint, ...) WITHOUT ROWID;"
template <typename Table>
std::string createTableStatement()
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(Table::name) + " (";
    forEachColumn<Table>([&](std::size_t index, const auto& column) {
        if (index > 0)
            sql += ", ";
        sql.append(column.name).append(" ").append(column.sqlType);
        if (!column.constraint.empty())
            sql.append(" ").append(column.constraint);
    });
    return sql + ") WITHOUT ROWID;";
}

// The row's non-null fields: what an insert or insert-or-update names. Into a buffer that a
// batch reuses row after row, so writing a row allocates nothing.
template <typename Table, typename Row>
void presentValues(const Row& row, ColumnValues& values)
{
    values.clear();
    values.reserve(columnCountOf<Table>);
    forEachColumn<Table>([&](std::size_t index, const auto& column) {
        if (const auto& field = row.*column.field)
            values.push_back({int(index), toSqlValue(field)});
    });
}

template <typename Table, typename Row>
ColumnValues presentValues(const Row& row)
{
    ColumnValues values;
    presentValues<Table>(row, values);
    return values;
}

// Every field, nulls included: what a full-row replace writes.
template <typename Table, typename Row>
ColumnValues allValues(const Row& row)
{
    ColumnValues values;
    values.reserve(columnCountOf<Table>);
    forEachColumn<Table>([&](std::size_t index, const auto& column) {
        values.push_back({int(index), toSqlValue(row.*column.field)});
    });
    return values;
}

// Result positions of a table's columns, found by name once per query;
// -1 where the result has no such column (read as null).
template <typename Table>
using ColumnPositions = std::array<int, columnCountOf<Table>>;

template <typename Table>
ColumnPositions<Table> columnPositions(const SqliteStatement& statement, const std::string& prefix = {})
{
    ColumnPositions<Table> positions{};
    forEachColumn<Table>([&](std::size_t index, const auto& column) {
        const std::string name = prefix.empty() ? std::string(column.name) : prefix + "." + std::string(column.name);
        positions[index] = statement.columnIndex(name);
    });
    return positions;
}

template <typename Table, typename Row>
Row readRow(const SqliteStatement& statement, const ColumnPositions<Table>& positions)
{
    Row row;
    forEachColumn<Table>([&](std::size_t index, const auto& column) {
        using T = typename std::decay_t<decltype(column)>::Value;
        row.*column.field = readColumn<T>(statement, positions[index]);
    });
    return row;
}

template <typename Table, typename Row>
Json rowToJson(const Row& row)
{
    Json json = Json::object();
    forEachColumn<Table>(
        [&](std::size_t, const auto& column) { json[std::string(column.name)] = json::writeValue(row.*column.field); });
    return json;
}

template <typename Table, typename Row>
Row rowFromJson(const Json& object)
{
    Row row;
    forEachColumn<Table>([&](std::size_t, const auto& column) {
        using T = typename std::decay_t<decltype(column)>::Value;
        row.*column.field = json::readField<std::optional<T>>(object, column.name);
    });
    return row;
}

} // namespace zendor::question_bank
