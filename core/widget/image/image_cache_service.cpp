#include "core/widget/image/image_cache_service.h"

#include "core/storage/account_storage.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace zendor {

namespace {

QString userCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(ImageCacheService::cacheKey);
}

QStringList defaultLocalImageFolders()
{
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

} // namespace

ImageCacheService::ImageCacheService(std::optional<QString> folder, ImageCacheManager::DownloadLimits limits,
                                     QString trustedCaFile)
    : m_folder(folder.value_or(userCacheFolder())),
      m_limits(limits),
      m_trustedCaFile(std::move(trustedCaFile)),
      m_localImageFolders(defaultLocalImageFolders())
{
}

void ImageCacheService::followAccounts(std::shared_ptr<const AccountStorage> accounts)
{
    m_accounts = std::move(accounts);
}

QString ImageCacheService::folder() const
{
    if (!m_accounts)
        return m_folder;
    const QString own = m_accounts->folder(AccountStorage::Area::imageCache);
    // Signed out, pictures still show (the sign-in pages), but nobody's cache holds them.
    return own.isEmpty() ? QDir(m_folder).filePath(QStringLiteral("signed-out")) : own;
}

ImageCacheManager& ImageCacheService::cacheManager()
{
    const QString current = folder();
    if (!m_manager || m_manager->folder() != current)
        m_manager = std::make_unique<ImageCacheManager>(ImageCacheManager::Config{
            .folder = current,
            .indexName = cacheKey + QStringLiteral("_imageCache"),
            .limits = m_limits,
            .trustedCaFile = m_trustedCaFile,
        });
    return *m_manager;
}

void ImageCacheService::evictCachedImage(const QString& key)
{
    try {
        ImageCacheManager& manager = cacheManager();
        manager.removeFile(key);
        if (const std::optional<QString> file = manager.cachedFile(key); file && !QFile::remove(*file))
            qWarning() << "image cache: cannot delete an evicted file";
    } catch (const std::exception& error) {
        qWarning() << "image cache: eviction failed:" << error.what();
    }
}

void ImageCacheService::evictCachedImageLater(const QString& key, std::chrono::milliseconds delay, WidgetClock& clock)
{
    const quint64 id = m_nextEviction++;
    m_pendingEvictions.emplace(id, clock.startOneShot(delay, [this, id, key] {
        evictCachedImage(key);
        // Last: timer sources keep a firing action alive until it returns.
        m_pendingEvictions.erase(id);
    }));
}

bool ImageCacheService::isNetworkReference(const QString& reference)
{
    const QString scheme = QUrl(reference).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool ImageCacheService::isAllowedLocalImage(const QString& path) const
{
    // Resolved first, so neither ".." nor a link can lead out of the folder.
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile())
        return false;
    const QString resolved = info.canonicalFilePath();
    QStringList folders = m_localImageFolders;
    if (m_accounts) {
        for (const auto area : {AccountStorage::Area::profilePhotos, AccountStorage::Area::questionImages}) {
            if (const QString own = m_accounts->folder(area); !own.isEmpty())
                folders.append(own);
        }
    }
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && resolved.startsWith(root + u'/'))
            return true;
    }
    return false;
}

} // namespace zendor
