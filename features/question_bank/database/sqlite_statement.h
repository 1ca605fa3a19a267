#pragma once

#include "features/question_bank/database/sql_value.h"

#include <QByteArrayView>

#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zendor::question_bank {

// One prepared statement; finalized when it goes.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // `index` is 1-based, as in SQLite.
    void bind(int index, const SqlValue& value);
    // True while a result row is available; throws on an error.
    bool step();
    // Runs a statement that returns no rows and makes it ready for the next use.
    void execute();
    void reset();

    int columnCount() const;
    // The position of the result column called `name`, or -1.
    int columnIndex(std::string_view name) const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // The text's UTF-8 bytes as SQLite holds them, valid until the next step or reset.
    QByteArrayView utf8(int column) const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace zendor::question_bank
