#include "features/question_bank/database/row_writer.h"

#include "features/question_bank/database/database_exception.h"

namespace zendor {

namespace {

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
    if (columns_.size() > 64)
        throw DatabaseException("RowWriter handles at most 64 columns");
}

void RowWriter::write(const ColumnValues& values)
{
    const std::uint64_t mask = columnMask(values);
    auto found = statements_.find(mask);
    if (found == statements_.end())
        found = statements_.emplace(mask, &connection_.cached(statementFor(values))).first;
    SqliteStatement& statement = *found->second;
    int parameter = 1;
    for (const ColumnValue& value : values)
        statement.bind(parameter++, value.value);
    statement.execute();
}

std::string RowWriter::statementFor(const ColumnValues& values) const
{
    std::string sql = "INSERT INTO " + std::string(table_);
    if (values.empty())
        return sql + " DEFAULT VALUES"; // no id: SQLite rejects it as it should
    std::string names;
    std::string placeholders;
    std::string assignments;
    for (const ColumnValue& value : values) {
        const std::string name(columns_[std::size_t(value.column)]);
        if (!names.empty()) {
            names += ", ";
            placeholders += ", ";
        }
        names += name;
        placeholders += "?";
        if (value.column != 0) { // the key equals itself on a conflict
            if (!assignments.empty())
                assignments += ", ";
            assignments += name + " = excluded." + name;
        }
    }
    sql += " (" + names + ") VALUES (" + placeholders + ")";
    if (mode_ == RowWriteMode::upsert) {
        const std::string key(columns_.front());
        sql += assignments.empty() ? " ON CONFLICT(" + key + ") DO NOTHING"
                                   : " ON CONFLICT(" + key + ") DO UPDATE SET " + assignments;
    }
    return sql;
}

} // namespace zendor
