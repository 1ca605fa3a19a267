/*
 * Small helpers for the core service tests: running the event loop by hand, looking at files on
 * disk and capturing Qt's messages. It also brings in the shared headers for awaiting tasks and
 * polling conditions.
 */
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace zendor::test {

// Handles what is pending, then sends events posted to objects meanwhile. It does not wait for
// work that becomes due later.
inline void drainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The permission bits of a file or folder, as `ls -l` shows them (0600, 0700).
inline unsigned unixMode(const QString& path)
{
    struct stat info {};
    // The mask drops the file type, so 0100600 gives 0600. A failed stat gives all bits set, which
    // no masked mode can equal.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777u : ~0u;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which lets callers poll for one that does not
    // exist yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zendor::test

#include <QStringList>
#include <QtGlobal>

namespace zendor::test {

// Collects every Qt message while it lives, still passing them on.
class MessageCapture {
public:
    // Only one capture may live at a time, since there is a single slot and the destructor clears
    // it.
    MessageCapture() : previous_(qInstallMessageHandler(&MessageCapture::handle)) { current() = this; }
    ~MessageCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList lines;

private:
    // Qt takes a plain function as handler, so the object has to be found through a static.
    static MessageCapture*& current()
    {
        static MessageCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& line)
    {
        if (MessageCapture* capture = current()) {
            capture->lines << line;
            if (capture->previous_)
                capture->previous_(type, context, line);
        }
    }
    QtMessageHandler previous_;
};

} // namespace zendor::test
