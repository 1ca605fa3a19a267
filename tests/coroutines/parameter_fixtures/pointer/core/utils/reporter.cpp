/*
 * Sends a report text and logs its category after that.
 */
#include "core/utils/reporter.h"

namespace zendor {

QCoro::Task<> report(QString text, const char* category)
{
    co_await sendReport(std::move(text));
    qInfo("%s reported", category);
}

} // namespace zendor
