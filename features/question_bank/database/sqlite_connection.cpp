#include "features/question_bank/database/sqlite_connection.h"

#include "features/question_bank/database/database_exception.h"

#include <sqlite3.h>

namespace zendor::question_bank {

namespace {

// A batch inside a running transaction joins it under this savepoint.
constexpr auto beginSavepoint = "SAVEPOINT zendor_batch";
constexpr auto releaseSavepoint = "RELEASE zendor_batch";
constexpr auto rollbackSavepoint = "ROLLBACK TO zendor_batch; RELEASE zendor_batch";

} // namespace

SqliteConnection::SqliteConnection(const QString& filePath)
{
    const QByteArray path = filePath.toUtf8();
    const int code = sqlite3_open_v2(path.constData(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseException("Cannot open the question database at " + path.toStdString() + ": " + message, code);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteConnection::~SqliteConnection()
{
    statements_.clear(); // finalize before closing
    sqlite3_close(db_);
}

void SqliteConnection::execute(std::string_view sql)
{
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseException(message + " (in: " + text + ")", sqlite3_extended_errcode(db_),
                                sqlite3_system_errno(db_));
    }
}

SqliteStatement& SqliteConnection::cached(const std::string& sql)
{
    auto found = statements_.find(sql);
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<SqliteStatement>(db_, sql)).first;
    return *found->second;
}

qint64 SqliteConnection::integerPragma(std::string_view pragma)
{
    SqliteStatement statement(db_, "PRAGMA " + std::string(pragma));
    const qint64 value = statement.step() ? statement.integer(0) : 0;
    statement.reset();
    return value;
}

bool SqliteConnection::hasIndex(const std::string& name)
{
    SqliteStatement statement(db_, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    statement.bind(1, QString::fromStdString(name));
    const bool found = statement.step();
    statement.reset();
    return found;
}

bool SqliteConnection::isReadOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

qint64 SqliteConnection::changes() const
{
    return sqlite3_changes64(db_);
}

void SqliteConnection::releaseCacheMemory()
{
    sqlite3_db_release_memory(db_);
}

void SqliteConnection::begin(bool nested)
{
    execute(nested ? beginSavepoint : "BEGIN IMMEDIATE");
}

void SqliteConnection::commit(bool nested)
{
    // A failed write that ended the transaction has thrown before this.
    Q_ASSERT_X(inTransaction(), "SqliteConnection", "the work ended its own transaction");
    execute(nested ? releaseSavepoint : "COMMIT");
}

void SqliteConnection::rollback(bool nested) noexcept
{
    if (inTransaction()) {
        sqlite3_exec(db_, nested ? rollbackSavepoint : "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    // A failed COMMIT, or a write that met a full disk, has already ended the transaction, and
    // SQLite plays its journal back only at the next read. That read is made now, so what the
    // failed transaction wrote (the file grown, the journal) does not hold the disk meanwhile.
    if (!nested)
        sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

} // namespace zendor::question_bank
