#pragma once

#include "core/network/app_exception.h"

#include <string>

namespace zendor::question_bank {

// A failure of the SQLite layer: opening, a statement, or a broken schema rule.
// `code()` is SQLite's extended result code, or 0 when SQLite reported none; `systemError` the
// errno of the failed file operation behind it, when there was one.
class DatabaseException : public AppException {
public:
    explicit DatabaseException(std::string message, int code = 0, int systemError = 0)
        : message_(std::move(message)), code_(code), systemError_(systemError)
    {
    }

    int code() const noexcept { return code_; }
    // No room for the file: SQLite's full disk, or a write the system refused for want of room
    // (no space, a quota, the file size limit).
    bool meansFullDisk() const noexcept;
    const char* what() const noexcept override { return message_.c_str(); }
    QString text() const override;
    ZENDOR_APP_EXCEPTION_CLONE(DatabaseException)

private:
    std::string message_;
    int code_;
    int systemError_;
};

// Questions to store that the players could not read (a content that is not a question-content
// object); refused before anything is written, so what was stored stays.
class UnreadableQuestionsException : public AppException {
public:
    explicit UnreadableQuestionsException(qint64 count);

    qint64 count() const noexcept { return count_; }
    const char* what() const noexcept override;
    QString text() const override;
    std::optional<QString> userMessage() const override;
    ZENDOR_APP_EXCEPTION_CLONE(UnreadableQuestionsException)

private:
    qint64 count_;
    std::string what_;
};

} // namespace zendor::question_bank
