/*
 * Writes a remote fetch's failures to the log category its caller chose; a decoding error's text
 * stays in that log, as the returned exception carries none of it.
 */
#include "core/network/remote_fetch.h"

namespace zendor::remote_fetch_detail {

void logRequestFailure(const FailureLog& log, const AppException& failure)
{
    qCWarning(log.category).noquote() << log.lead + failure.text();
}

AppException decodingFailure(const FailureLog& log, const QString& path, const std::exception& error)
{
    qCWarning(log.category).noquote() << "Unreadable answer of" << path + QLatin1Char(':') << error.what();
    return AppException();
}

} // namespace zendor::remote_fetch_detail
