// The operating-system services the application core needs, defined in
// os_posix.cpp and os_win32.cpp (the build takes its target's).
#pragma once

#include <QString>
#include <QStringList>

#include <ctime>
#include <functional>

class QObject;

namespace zendor::os {

// The return addresses of the caller's stack, innermost first (the caller's
// own place first), at most `capacity` of them; returns how many.
int captureStack(void** frames, int capacity);

// One text per frame: its module, its function where known, its address.
QStringList describeFrames(void* const* frames, int count);

// The file of the library or program whose code holds `address`; empty when unknown.
QString moduleFileOf(const void* address);

// `seconds` in the local time zone.
std::tm localTime(std::time_t seconds);

// Whether `systemError`, the system's error number behind a failed file operation (as
// sqlite3_system_errno gives it: errno, or GetLastError on Windows), says the disk or the
// user's quota is full or the file has grown too large.
bool meansStorageFull(int systemError);

// Calls `onRequest` on `context`'s thread whenever the process is asked from
// outside to end (SIGINT and SIGTERM; on Windows the console's Ctrl+C, Ctrl+Break
// and close) until stopWatchingTermination, which comes before `context` goes.
// One watcher at a time.
void watchTermination(QObject* context, std::function<void()> onRequest);
void stopWatchingTermination();

} // namespace zendor::os
