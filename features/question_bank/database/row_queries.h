#pragma once

#include "features/question_bank/database/database_exception.h"
#include "features/question_bank/database/sqlite_connection.h"
#include "features/question_bank/database/table_mapping.h"

#include <initializer_list>
#include <string>
#include <vector>

// Statements over one table's rows, run on the database worker.
namespace zendor::question_bank {

inline SqliteStatement& boundStatement(SqliteConnection& connection, const std::string& sql,
                                       std::initializer_list<SqlValue> arguments)
{
    SqliteStatement& statement = connection.cached(sql);
    int index = 1;
    for (const SqlValue& argument : arguments)
        statement.bind(index++, argument);
    return statement;
}

// Each row the statement selects handed to `take` as it is read.
template <typename Table, typename Take>
void forEachRow(SqliteConnection& connection, const std::string& sql, std::initializer_list<SqlValue> arguments,
                Take&& take)
{
    SqliteStatement& statement = boundStatement(connection, sql, arguments);
    try {
        const auto positions = columnPositions<Table>(statement);
        while (statement.step())
            take(readRow<Table, typename Table::Row>(statement, positions));
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

template <typename Table>
std::vector<typename Table::Row> selectRows(SqliteConnection& connection, const std::string& sql,
                                            std::initializer_list<SqlValue> arguments = {})
{
    std::vector<typename Table::Row> rows;
    forEachRow<Table>(connection, sql, arguments, [&rows](typename Table::Row row) { rows.push_back(std::move(row)); });
    return rows;
}

// The one row the statement selects, or none; more than one is an error.
template <typename Table>
std::optional<typename Table::Row> selectSingleRow(SqliteConnection& connection, const std::string& sql,
                                                   std::initializer_list<SqlValue> arguments)
{
    auto rows = selectRows<Table>(connection, sql, arguments);
    if (rows.size() > 1)
        throw DatabaseException("Expected at most one row, found " + std::to_string(rows.size()) + " (in: " + sql +
                                ")");
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

// Runs a statement without results; gives the number of rows it changed.
inline qint64 executeChanging(SqliteConnection& connection, const std::string& sql,
                              std::initializer_list<SqlValue> arguments)
{
    boundStatement(connection, sql, arguments).execute();
    return connection.changes();
}

} // namespace zendor::question_bank
