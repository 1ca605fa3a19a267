/*
 * Copies picked pictures into a folder under fresh names and later sweeps out the copies that no
 * question refers to. A new copy enters held_, which shields it from the sweep until release,
 * since a question being edited may not be stored yet. The sweep lists the unheld files, awaits
 * the references from the database, then deletes the files named in none of them. Copies therefore
 * have to be released before a sweep can take them.
 */
#include "features/question_bank/question_editor/data/picked_image_store.h"

#include "core/base/private_files.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/question_editor/question_editor_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace zendor::question_bank {

namespace {

// Substring match, so a reference may be a whole path or longer text: the file name "a1.png"
// counts as named by "pictures/a1.png".
bool isNamedByAny(const QString& name, const std::vector<QString>& references)
{
    return std::any_of(references.begin(), references.end(),
                       [&name](const QString& reference) { return reference.contains(name); });
}

// A file still directly in the folder, itself and not a link to somewhere else.
bool isOwnFile(const QString& file, const QString& folder)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink())
        return false;
    // Both sides are compared with links resolved, so a folder that is itself reached through a
    // link still matches. A folder that no longer exists gives an empty path, and nothing in it is
    // deleted.
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && QFileInfo(info.canonicalFilePath()).absolutePath() == root;
}

void removeUnnamed(const QString& folder, const QStringList& files, const std::vector<QString>& references)
{
    int removed = 0;
    for (const QString& file : files) {
        if (isNamedByAny(QFileInfo(file).fileName(), references) || !isOwnFile(file, folder))
            continue;
        if (QFile::remove(file))
            ++removed;
        else
            qCWarning(lcQuestionEditor).noquote() << "Cannot remove the unused picture" << file;
    }
    if (removed > 0)
        qCInfo(lcQuestionEditor) << "Removed" << removed << "pictures no question names";
}

} // namespace

PickedImageStore::PickedImageStore(QString folder, LocalDataSource& questions)
    : folder_([folder] { return folder; }), questions_(questions)
{
}

PickedImageStore::PickedImageStore(Folder folder, LocalDataSource& questions)
    : folder_(std::move(folder)), questions_(questions)
{
}

QString PickedImageStore::keepCopy(const QString& source)
{
    QImageReader reader(source);
    if (!reader.canRead())
        throw std::runtime_error("The picked file is not a readable picture: " + reader.errorString().toStdString());
    const QString folder = folder_();
    if (!preparePrivateFolder(folder))
        throw std::runtime_error("Cannot create the picture folder " + folder.toStdString());
    const QString suffix = QFileInfo(source).suffix();
    // The extension is kept in lower case: "Photo.JPG" becomes a UUID followed by ".jpg", and a
    // file without an extension gets the bare UUID.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower());
    const QString copy = QDir(folder).filePath(name);
    if (!QFile::copy(source, copy) || !QFile::setPermissions(copy, ownerOnlyFile)) {
        // The copy may exist already when only setting the permissions failed, so it is deleted
        // before throwing.
        QFile::remove(copy);
        throw std::runtime_error("Cannot copy the picked picture into " + folder.toStdString());
    }
    // The set is matched by exact path text, so this path and the one in unheldFiles have to be
    // built the same way, with QDir::filePath on the same folder.
    held_.insert(copy);
    return copy;
}

void PickedImageStore::release(const QStringList& copies)
{
    for (const QString& copy : copies)
        held_.remove(copy);
}

QStringList PickedImageStore::unheldFiles(const QString& folder) const
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString file = dir.filePath(name);
        if (!held_.contains(file))
            files.append(file);
    }
    return files;
}

QCoro::Task<> PickedImageStore::removeUnreferenced()
{
    const QString folder = folder_();
    if (folder.isEmpty())
        co_return;
    // Listed before the questions are read: a copy picked meanwhile is not among them, and
    // every save issued before reaches the database first.
    const QStringList files = unheldFiles(folder);
    if (files.isEmpty())
        co_return;
    try {
        // The query gets just the last part of the path: "pictures" for "/data/pictures".
        auto reading = questions_.getPictureReferences(QDir(folder).dirName());
        const std::vector<QString> references = co_await std::move(reading);
        // Only what the frame holds from here on: the store may be gone by now.
        removeUnnamed(folder, files, references);
    } catch (const DatabaseClosed&) {
        // Signed out or closing: another time.
    } catch (const std::exception& error) {
        qCWarning(lcQuestionEditor) << "Looking for unused pictures failed:" << error.what();
    }
}

} // namespace zendor::question_bank
