#pragma once

#include "core/network/app_exception.h"

#include <string>

namespace zendor {

// A failure of the SQLite layer: opening, a statement, or a broken schema rule.
// `code()` is SQLite's extended result code, or 0 when SQLite reported none.
class DatabaseException : public AppException {
public:
    explicit DatabaseException(std::string message, int code = 0) : message_(std::move(message)), code_(code) {}

    int code() const noexcept { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }
    QString text() const override;
    ZENDOR_APP_EXCEPTION_CLONE(DatabaseException)

private:
    std::string message_;
    int code_;
};

// The file was not a database: it was renamed to keptAs next to where it was and an empty
// database took its place. Thrown once, by the call that found it, so the user hears it.
class DatabaseSetAside : public DatabaseException {
public:
    explicit DatabaseSetAside(QString keptAs);

    const QString& keptAs() const noexcept { return keptAs_; }
    std::optional<QString> userMessage() const override;
    ZENDOR_APP_EXCEPTION_CLONE(DatabaseSetAside)

private:
    QString keptAs_;
};

} // namespace zendor
