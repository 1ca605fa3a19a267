#pragma once

#include <QString>

#include <exception>

namespace zendor {

// The stack trace of the place that threw `error`, when it was thrown by code
// linked into this library (every throw is recorded as it happens); else the
// stack of the caller. One frame per line.
QString stackTraceOf(const std::exception_ptr& error);

// The current stack, one frame per line, leaving out this function.
QString currentStackTrace();

} // namespace zendor
