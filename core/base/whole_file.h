#pragma once

#include "core/base/private_files.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace zendor {

// Why a file could not be written whole.
struct FileWriteFailure {
    bool diskFull = false;
    QString reason;
};

// Writes `bytes` as the whole new content of `path`: a failure leaves the old file as it was.
// QSaveFile alone cannot promise that: a small write only fills its buffer, and when the flush
// inside commit() fails (a full disk) it still renames the short temporary file over the old
// one and reports success. Here every byte reaches the file before it is renamed.
std::optional<FileWriteFailure> writeWholeFile(const QString& path, const QByteArray& bytes,
                                               QFileDevice::Permissions permissions = ownerOnlyFile);

} // namespace zendor
