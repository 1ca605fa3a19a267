#include "features/question_bank/question_editor/data/picked_image_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QUuid>

#include <stdexcept>

namespace zendor {

PickedImageStore::PickedImageStore()
    : folder_(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                  .filePath(QStringLiteral("question_images")))
{
}

QString PickedImageStore::keepCopy(const QString& source) const
{
    QImageReader reader(source);
    if (!reader.canRead())
        throw std::runtime_error("The picked file is not a readable picture: " + reader.errorString().toStdString());
    if (!QDir().mkpath(folder_))
        throw std::runtime_error("Cannot create the picture folder " + folder_.toStdString());
    const QString suffix = QFileInfo(source).suffix();
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower());
    const QString copy = QDir(folder_).filePath(name);
    if (!QFile::copy(source, copy)) {
        QFile::remove(copy);
        throw std::runtime_error("Cannot copy the picked picture into " + folder_.toStdString());
    }
    return copy;
}

} // namespace zendor
