#pragma once

#include <stdexcept>
#include <string>

namespace zendor {

// A failure of the SQLite layer: opening, a statement, or a broken schema rule.
// `code()` is SQLite's extended result code, or 0 when SQLite reported none.
class DatabaseException : public std::runtime_error {
public:
    explicit DatabaseException(const std::string& message, int code = 0)
        : std::runtime_error(message), code_(code)
    {
    }

    int code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace zendor
