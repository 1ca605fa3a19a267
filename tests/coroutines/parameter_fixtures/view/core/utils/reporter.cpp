/*
 * Sends the text as a report, then logs it.
 */
#include "core/utils/reporter.h"

namespace zendor {

QCoro::Task<> report(QStringView text)
{
    co_await sendReport(text.toString());
    qInfo("%s reported", qPrintable(text.toString()));
}

} // namespace zendor
