/*
 * Appends debugging entries as JSON lines to one file, reopened for each entry. A single
 * process-wide object holds the path and the counter, and its mutex stays locked through the
 * write, so threads neither interleave lines nor land out of number order. If writing fails, the
 * message goes to stderr and the entry is still returned with its number used up.
 */
#include "core/base/developer_log.h"

#include "core/base/json.h"
#include "core/base/private_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace zendor {
namespace {

QString defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("developer.log"));
}

QByteArray toJsonLine(const DeveloperLogEntry& entry)
{
    const Json line = {
        {"sequenceNumber", entry.sequenceNumber}, {"level", entry.level},
        {"name", entry.name.toStdString()},       {"time", entry.timeMs},
        {"message", entry.message.toStdString()}, {"stackTrace", entry.stackTrace.toStdString()},
    };
    // dump() escapes line breaks inside strings, so a multi-line stack trace still takes one line.
    return QByteArray::fromStdString(line.dump()) + '\n';
}

} // namespace

DeveloperLog& DeveloperLog::instance()
{
    static DeveloperLog log;
    return log;
}

void DeveloperLog::setFilePath(const QString& path)
{
    const std::lock_guard lock(mutex_);
    filePath_ = path;
}

QString DeveloperLog::filePath() const
{
    const std::lock_guard lock(mutex_);
    return filePath_.isEmpty() ? defaultFilePath() : filePath_;
}

DeveloperLogEntry DeveloperLog::write(int level, const QString& name, const QString& message, const QString& stackTrace)
{
    // Fetched before locking: filePath() takes the same non-recursive mutex and would deadlock
    // below.
    const QString path = filePath();
    const std::lock_guard lock(mutex_);
    const DeveloperLogEntry entry{
        ++lastSequenceNumber_, level, name, QDateTime::currentMSecsSinceEpoch(), message, stackTrace};
    preparePrivateFolder(QFileInfo(path).absolutePath());
    QFile file(path);
    // Permissions are set before the content goes in; if that fails, nothing is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || !file.setPermissions(ownerOnlyFile) ||
        file.write(toJsonLine(entry)) < 0) {
        // The log itself failed: stderr is all that is left, and must not go
        // through the message handler that may have sent us here.
        std::fprintf(stderr, "developer log %s not writable: %s\n", qPrintable(path), qPrintable(message));
    }
    return entry;
}

} // namespace zendor
