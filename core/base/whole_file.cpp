#include "core/base/whole_file.h"

#include <QSaveFile>

namespace zendor {
namespace {

FileWriteFailure failureOf(const QSaveFile& file)
{
    return {.diskFull = file.error() == QFileDevice::ResourceError, .reason = file.errorString()};
}

} // namespace

std::optional<FileWriteFailure> writeWholeFile(const QString& path, const QByteArray& bytes,
                                               QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // Unbuffered: a write that does not fit fails in write(), where QSaveFile remembers it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failureOf(file);
    if (!file.setPermissions(permissions))
        return failureOf(file);
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short write on a regular file is the disk running out; the system gives no error
        // for the bytes that did fit. The temporary file goes with `file`.
        if (written >= 0 && file.error() == QFileDevice::NoError)
            return FileWriteFailure{
                .diskFull = true,
                .reason = QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(bytes.size())};
        return failureOf(file);
    }
    if (!file.commit())
        return failureOf(file);
    return std::nullopt;
}

} // namespace zendor
