#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <exception>

namespace zendor {

// Every error that nothing else catches, from event handlers and from tasks
// started without awaiting, ends here instead of ending the process.
class GuardedZone {
public:
    // The zone's text form, appended to every printed line.
    static QString toText();
};

// "[" + local date-time with six fractional digits + "] " + line + " " + zone.
QString formatPrintLine(std::chrono::system_clock::time_point now, const QString& line, const QString& zoneText);

// Routes every Qt message (qDebug and friends, Qt's own included) through
// printWithTime, which hands the stamped line to the handler installed before.
void installPrintHook();
void printWithTime(QtMsgType type, const QMessageLogContext& context, const QString& line);

// The error's text form: AppException's own, else the dynamic type and what().
QString errorText(const std::exception_ptr& error);

// One developer-log entry: the error's text, level 0, no logger name, the
// time, the next sequence number and the stack trace. Nothing is shown.
void logZoneError(const std::exception_ptr& error, const QString& stackTrace);

// The toolkit's error hook: errors caught while dispatching events.
void forwardToolkitError(const std::exception_ptr& error);

// logZoneError with the stack of the place that threw.
void reportZoneError(const std::exception_ptr& error);

} // namespace zendor
