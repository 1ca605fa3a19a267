#pragma once

#include "features/question_bank/database/sqlite_statement.h"

#include <QString>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace zendor::question_bank {

// One open SQLite connection, used by one thread only.
class SqliteConnection {
public:
    // Opens (or creates) the file; throws DatabaseException when it cannot.
    explicit SqliteConnection(const QString& filePath);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one or more statements without results.
    void execute(std::string_view sql);
    // A statement prepared once per connection and reused; valid while the connection lives.
    SqliteStatement& cached(const std::string& sql);

    qint64 integerPragma(std::string_view pragma);
    // Whether the schema holds an index of that name.
    bool hasIndex(const std::string& name);
    // Whether the file was opened for reading only (a read-only file or disk).
    bool isReadOnly() const;
    bool inTransaction() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changes() const;
    // Frees the page cache's unused pages: after a long read they would stay between the
    // read's freed allocations and keep that memory from going back to the system.
    void releaseCacheMemory();

    // Runs `work` atomically. Outside a transaction it opens one; inside a
    // running one it joins it under a savepoint, so a failure undoes only its own
    // part and leaves the outer caller to decide.
    template <typename Work>
    auto transaction(Work&& work) -> decltype(work());

private:
    void begin(bool nested);
    void commit(bool nested);
    void rollback(bool nested) noexcept;

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

template <typename Work>
auto SqliteConnection::transaction(Work&& work) -> decltype(work())
{
    const bool nested = inTransaction();
    begin(nested);
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            commit(nested);
        } else {
            auto result = work();
            commit(nested);
            return result;
        }
    } catch (...) {
        rollback(nested);
        throw;
    }
}

} // namespace zendor::question_bank
