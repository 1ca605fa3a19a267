/*
 * Writes rows that name a varying subset of columns, through an INSERT and, for an upsert whose
 * key is taken, an UPDATE. A bit mask of the named columns selects the pair of prepared
 * statements, each prepared on first need and then bound again for later rows. The mask does not
 * record order while the SQL text does, so values must come in column order, key first.
 */
#include "features/question_bank/database/row_writer.h"

#include "features/question_bank/database/database_exception.h"

#include <sqlite3.h>

namespace zendor::question_bank {

namespace {

// Columns 0, 2 and 5 give 1 + 4 + 32 = 37.
std::uint64_t columnMask(const ColumnValues& values)
{
    std::uint64_t mask = 0;
    for (const ColumnValue& value : values)
        mask |= std::uint64_t(1) << value.column;
    return mask;
}

} // namespace

RowWriter::RowWriter(SqliteConnection& connection, std::string_view table, std::span<const std::string_view> columns,
                     RowWriteMode mode)
    : connection_(connection), table_(table), columns_(columns), mode_(mode)
{
    // The mask has one bit per column, and a shift by 64 or more would be undefined.
    if (columns_.size() > 64)
        throw DatabaseException("RowWriter handles at most 64 columns");
}

bool RowWriter::write(const ColumnValues& values)
{
    Statements& statements = statements_[columnMask(values)];
    if (!statements.insert)
        statements.insert = &connection_.cached(insertStatement(values));
    int parameter = 1;
    for (const ColumnValue& value : values)
        statements.insert->bind(parameter++, value.value);
    try {
        statements.insert->execute();
    } catch (const DatabaseException& error) {
        // Only a taken primary key leads to the update. Another broken constraint, such as NOT
        // NULL or a unique index, is an error in upsert mode as well.
        if (mode_ != RowWriteMode::upsert || error.code() != SQLITE_CONSTRAINT_PRIMARYKEY)
            throw;
        // The failed step has already reset the insert, so it can be bound again for the next row.
        update(statements, values);
        return false;
    }
    return true;
}

void RowWriter::update(Statements& statements, const ColumnValues& values)
{
    if (values.size() < 2)
        return; // only the key: nothing to change
    if (!statements.update)
        statements.update = &connection_.cached(updateStatement(values));
    // The parameters follow the SET list and the key goes last: with columns 0, 2 and 5, column 2
    // binds to 1, column 5 to 2 and the key to 3.
    int parameter = 1;
    for (const ColumnValue& value : values) {
        if (value.column != 0)
            statements.update->bind(parameter++, value.value);
    }
    statements.update->bind(parameter, values.front().value); // the key comes first in column order
    statements.update->execute();
}

std::string RowWriter::insertStatement(const ColumnValues& values) const
{
    std::string sql = "INSERT INTO " + std::string(table_);
    if (values.empty())
        return sql + " DEFAULT VALUES"; // no id: SQLite rejects it as it should
    std::string names;
    std::string placeholders;
    for (const ColumnValue& value : values) {
        if (!names.empty()) {
            names += ", ";
            placeholders += ", ";
        }
        names += std::string(columns_[std::size_t(value.column)]);
        placeholders += "?";
    }
    return sql + " (" + names + ") VALUES (" + placeholders + ")";
}

// Reached only after an insert failed on a taken key, so the key is present and first.
std::string RowWriter::updateStatement(const ColumnValues& values) const
{
    // Must skip the key just as the binding in update() does, or values would land on the wrong
    // placeholders.
    std::string assignments;
    for (const ColumnValue& value : values) {
        if (value.column == 0)
            continue;
        if (!assignments.empty())
            assignments += ", ";
        assignments += std::string(columns_[std::size_t(value.column)]) + " = ?";
    }
    return "UPDATE " + std::string(table_) + " SET " + assignments + " WHERE " + std::string(columns_.front()) + " = ?";
}

} // namespace zendor::question_bank
