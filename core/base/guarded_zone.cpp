/*
 * Writes stray errors to the developer log and stamps Qt's messages with time and zone.
 * reportZoneError pairs an error's text with the trace stackTraceOf finds for it and hands both to
 * DeveloperLog. Separately, once installPrintHook has run, Qt messages pass through printWithTime
 * to the handler that was active before.
 */
#include "core/base/guarded_zone.h"

#include "core/base/app_exception.h"
#include "core/base/developer_log.h"
#include "core/base/guarded_task.h"
#include "core/base/throw_trace.h"
#include "core/os/os.h"

#include <boost/core/demangle.hpp>

#include <ctime>
#include <typeinfo>

namespace zendor {
namespace {

QtMessageHandler enclosingPrinter = nullptr;

QString localDateTime(std::chrono::system_clock::time_point now)
{
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm local = os::localTime(seconds);
    // The remainder keeps the sign of the count, so a time before the epoch gives a negative
    // value, which is shifted below: -1 becomes 999999.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
        .arg(local.tm_year + 1900, 4, 10, QLatin1Char('0'))
        .arg(two(local.tm_mon + 1), two(local.tm_mday), two(local.tm_hour), two(local.tm_min), two(local.tm_sec))
        .arg(static_cast<qlonglong>(micros < 0 ? micros + 1'000'000 : micros), 6, 10, QLatin1Char('0'));
}

} // namespace

QString GuardedZone::toText()
{
    return QStringLiteral("GuardedZone");
}

QString formatPrintLine(std::chrono::system_clock::time_point now, const QString& line, const QString& zoneText)
{
    return u'[' + localDateTime(now) + QStringLiteral("] ") + line + u' ' + zoneText;
}

void installPrintHook()
{
    const QtMessageHandler previous = qInstallMessageHandler(printWithTime);
    // On a repeated install the previous handler is printWithTime itself; storing it would make it
    // call itself without end.
    if (previous != printWithTime)
        enclosingPrinter = previous;
}

void printWithTime(QtMsgType type, const QMessageLogContext& context, const QString& line)
{
    const QString stamped = formatPrintLine(std::chrono::system_clock::now(), line, GuardedZone::toText());
    if (enclosingPrinter)
        enclosingPrinter(type, context, stamped);
}

QString errorText(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("Unknown error");
    // AppException must be caught before its base std::exception, or its text() would go unused.
    // OwnerGone stands outside that family and needs its own handler.
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.text(); // the family's own text form, which never carries an answer body
    } catch (const OwnerGone& e) {
        return QStringLiteral("OwnerGone: ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        // typeid on the reference yields the thrown object's concrete class, not std::exception.
        return QString::fromStdString(boost::core::demangle(typeid(e).name())) + QStringLiteral(": ") +
               QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void logZoneError(const std::exception_ptr& error, const QString& stackTrace)
{
    DeveloperLog::instance().write(0, QString(), errorText(error), stackTrace);
}

void forwardToolkitError(const std::exception_ptr& error)
{
    reportZoneError(error);
}

void reportZoneError(const std::exception_ptr& error)
{
    // A null error still produces an entry: "Unknown error" with the current stack.
    logZoneError(error, stackTraceOf(error));
}

} // namespace zendor
