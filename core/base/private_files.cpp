#include "core/base/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zendor {

bool preparePrivateFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (QDir(folder).exists())
        return true;
    // Every level made here is the owner's alone, not only the last.
    const QString parent = QFileInfo(QDir::cleanPath(folder)).path();
    if (parent != folder && !QDir(parent).exists() && !preparePrivateFolder(parent))
        return false;
    return QDir().mkdir(folder) && QFile::setPermissions(folder, ownerOnlyFolder);
}

} // namespace zendor
