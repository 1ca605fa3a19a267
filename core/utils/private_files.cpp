/*
 * Creates a missing folder with its parents, then sets ownerOnlyFolder on the folder itself.
 */
#include "core/utils/private_files.h"

#include <QDir>
#include <QFile>

namespace zendor {

bool preparePrivateFolder(const QString& folder)
{
    if (QDir(folder).exists())
        return true;
    return QDir().mkpath(folder) && QFile::setPermissions(folder, ownerOnlyFolder);
}

} // namespace zendor
