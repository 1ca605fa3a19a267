/*
 * Owns one prepared SQLite statement and turns SQLite's error codes into DatabaseException. A use
 * runs in a fixed order: bind the parameters, step, read the columns while the row is current,
 * then reset, because SQLite refuses to bind a statement that is still in the middle of its rows.
 * The connection must outlive the statement, since error texts are read from it.
 */
#include "features/question_bank/database/sqlite_statement.h"

#include "features/question_bank/database/database_exception.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace zendor::question_bank {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    // The length is passed along, so the view needs no terminating zero. On failure SQLite sets
    // the handle to null, which leaves nothing to finalize although the destructor will not run.
    const int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (code != SQLITE_OK) {
        throw DatabaseException(std::string(sqlite3_errmsg(db_)) + " (in: " + std::string(sql) + ")",
                                sqlite3_extended_errcode(db_));
    }
}

SqliteStatement::~SqliteStatement()
{
    // Finalizing null does nothing, which is what a moved-from statement relies on.
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    // Without this test a self-move would finalize the handle and then keep it.
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = other.db_;
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::bind(int index, const SqlValue& value)
{
    const int code = std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The length is in bytes, not characters: three UTF-16 units are passed as 6.
            // SQLITE_TRANSIENT makes SQLite copy the text, so the value may go before the
            // statement runs.
            if constexpr (std::is_same_v<V, std::monostate>)
                return sqlite3_bind_null(statement_, index);
            else if constexpr (std::is_same_v<V, qint64>)
                return sqlite3_bind_int64(statement_, index, v);
            else if constexpr (std::is_same_v<V, double>)
                return sqlite3_bind_double(statement_, index, v);
            else
                return sqlite3_bind_text16(statement_, index, v.utf16(), static_cast<int>(v.size() * sizeof(char16_t)),
                                           SQLITE_TRANSIENT);
        },
        value);
    if (code != SQLITE_OK)
        fail(code);
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // Leave the statement reusable after a failure; the error stays on the connection.
    const std::string message = sqlite3_errmsg(db_);
    // Both codes are read before the reset, while they still describe the failed step.
    const int extended = sqlite3_extended_errcode(db_);
    const int systemError = sqlite3_system_errno(db_);
    sqlite3_reset(statement_);
    throw DatabaseException(message, extended, systemError);
}

void SqliteStatement::execute()
{
    // Rows that do come are dropped. If a step throws, it has already reset the statement itself.
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset()
{
    // The returned code is ignored because it repeats the last step's failure, which step() has
    // thrown. Bound values survive a reset until they are bound again.
    sqlite3_reset(statement_);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

int SqliteStatement::columnIndex(std::string_view name) const
{
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        // The comparison is case-sensitive, and of two columns with the same name the first wins.
        if (name == sqlite3_column_name(statement_, i))
            return i;
    }
    return -1;
}

bool SqliteStatement::isNull(int column) const
{
    // Ask this before reading the column in another type; SQLite leaves the reported type
    // undefined after a conversion.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    // NULL reads as 0, so isNull() is what tells the two apart.
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its size: that call may convert the value to UTF-8, and the byte
    // count must be the converted one.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return {bytes, sqlite3_column_bytes(statement_, column)};
}

void SqliteStatement::fail(int code) const
{
    throw DatabaseException(sqlite3_errmsg(db_), code);
}

} // namespace zendor::question_bank
