#include "features/profile/data/profile_photo_store.h"

#include "core/base/private_files.h"
#include "core/base/whole_file.h"
#include "features/profile/profile_log.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <optional>

namespace zendor::profile {
namespace {

// The suffix the content's signature calls for; none for anything but JPEG and PNG.
std::optional<QString> imageSuffix(const QByteArray& bytes)
{
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray jpeg("\xFF\xD8\xFF", 3);
    if (bytes.startsWith(png))
        return QStringLiteral("png");
    if (bytes.startsWith(jpeg))
        return QStringLiteral("jpg");
    return std::nullopt;
}

} // namespace

// Only the latest pick is ever sent: the copies before it would pile up.
void ProfilePhotoStore::removeAllBut(const QString& folderPath, const QString& kept) const
{
    const QDir folder(folderPath);
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QString path = folder.filePath(name);
        if (path != kept && !QFile::remove(path))
            qCWarning(lcProfile) << "An earlier photo copy cannot be removed:" << path;
    }
}

ProfilePhotoStore::ProfilePhotoStore(QString folder) : folder_([folder] { return folder; })
{
}

ProfilePhotoStore::ProfilePhotoStore(Folder folder) : folder_(std::move(folder))
{
}

std::variant<QString, PhotoProblem> ProfilePhotoStore::keep(const QString& pickedPath) const
{
    QFile picked(pickedPath);
    if (!picked.open(QIODevice::ReadOnly)) {
        qCWarning(lcProfile) << "The picked photo cannot be read:" << picked.errorString();
        return PhotoProblem::notAnImage;
    }
    // One byte past the limit tells a file that is too large without reading all of it.
    const QByteArray bytes = picked.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return PhotoProblem::tooLarge;
    const std::optional<QString> suffix = imageSuffix(bytes);
    if (!suffix)
        return PhotoProblem::notAnImage;
    const QString folder = folder_();
    if (!preparePrivateFolder(folder)) {
        qCWarning(lcProfile) << "The photo folder cannot be made:" << folder;
        return PhotoProblem::notWritten;
    }
    const QString kept = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'.' + *suffix);
    if (const std::optional<FileWriteFailure> failure = writeWholeFile(kept, bytes)) {
        qCWarning(lcProfile) << "The photo cannot be kept:" << failure->reason;
        return failure->diskFull ? PhotoProblem::noSpace : PhotoProblem::notWritten;
    }
    removeAllBut(folder, kept);
    return kept;
}

} // namespace zendor::profile
