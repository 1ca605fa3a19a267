/*
 * Diverts Qt's process-wide message handler into one static list of lines, guarded by a mutex
 * because several threads may log.
 */
#include "tests/test_support/log_capture.h"

#include <QMutex>

namespace zendor::test {
namespace {

QMutex& linesMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& capturedLines()
{
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&linesMutex());
    capturedLines().append(message);
}

} // namespace

LogCapture::LogCapture()
{
    {
        // The list outlives each capture, so it is emptied before the handler goes in; a nested
        // capture would wipe the outer one's lines.
        const QMutexLocker lock(&linesMutex());
        capturedLines().clear();
    }
    previous_ = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
}

QStringList LogCapture::lines() const
{
    const QMutexLocker lock(&linesMutex());
    return capturedLines();
}

bool LogCapture::contains(const QString& text) const
{
    return joined().contains(text);
}

} // namespace zendor::test
