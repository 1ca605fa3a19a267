#include "features/question_bank/question_editor/data/picked_image_store.h"

#include "core/utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

#include <stdexcept>

namespace zendor {

QString PickedImageStore::keepCopy(const QString& source) const
{
    QImageReader reader(source);
    if (!reader.canRead())
        throw std::runtime_error("The picked file is not a readable picture: " + reader.errorString().toStdString());
    const QString folder = folder_();
    if (!preparePrivateFolder(folder))
        throw std::runtime_error("Cannot create the picture folder " + folder.toStdString());
    const QString suffix = QFileInfo(source).suffix();
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower());
    const QString copy = QDir(folder).filePath(name);
    if (!QFile::copy(source, copy) || !QFile::setPermissions(copy, ownerOnlyFile)) {
        QFile::remove(copy);
        throw std::runtime_error("Cannot copy the picked picture into " + folder.toStdString());
    }
    return copy;
}

} // namespace zendor
