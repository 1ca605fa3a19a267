/*
 * Chooses which folder holds the picture cache, hands out the manager for it, evicts pictures now
 * or after a delay, and decides which local files may be shown. The folder follows the account
 * storage once that is set, and cacheManager() compares it at each call, so a change of account
 * takes effect at the next request. Local paths are checked against the set folders plus those of
 * the current account.
 */
#include "core/widget/image/image_cache_service.h"

#include "core/storage/account_storage.h"
#include "core/widget/image/decoded_image_cache.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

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
      m_localImageFolders(defaultLocalImageFolders()),
      m_decoded(std::make_unique<DecodedImageCache>())
{
}

ImageCacheService::~ImageCacheService() = default;

void ImageCacheService::followAccounts(std::shared_ptr<const AccountStorage> accounts)
{
    m_accounts = std::move(accounts);
}

void ImageCacheService::authorizeWith(std::function<QByteArray(const QUrl&)> authorizationFor)
{
    m_authorizationFor = std::move(authorizationFor);
}

// Before followAccounts() this is the folder given at construction; afterwards the account's own,
// or a "signed-out" folder inside the first when the account has none.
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
    // Replacing the manager destroys the earlier one, so a reference from a former call must not
    // be kept. The limits and the authorization function are copied in here; one set later reaches
    // only the next manager.
    if (!m_manager || m_manager->folder() != current)
        m_manager = std::make_unique<ImageCacheManager>(ImageCacheManager::Config{
            .folder = current,
            .indexName = cacheKey + QStringLiteral("_imageCache"),
            .limits = m_limits,
            .trustedCaFile = m_trustedCaFile,
            .authorizationFor = m_authorizationFor,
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
    // The timer lives in the map under this id, not with whoever asked, and the action uses the id
    // to remove its own timer. The key is captured by value for the same reason.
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
    QStringList folders = m_localImageFolders;
    // The account's folders are asked for at each check, so those of an earlier account stop
    // counting; an empty one is left out.
    if (m_accounts) {
        for (const auto area : {AccountStorage::Area::profilePhotos, AccountStorage::Area::questionImages}) {
            if (const QString own = m_accounts->folder(area); !own.isEmpty())
                folders.append(own);
        }
    }
    const auto isInside = [](const QString& file, const QString& folder) {
        // The added slash keeps neighbours out: the folder /data/pics does not admit
        // /data/pics2/a.png.
        return !folder.isEmpty() && file.startsWith(folder + u'/');
    };
    // Judged by its words first, so a path elsewhere (a network share above all) is never
    // asked for; then resolved, so neither ".." nor a link can lead out of the folder.
    if (!QDir::isAbsolutePath(path))
        return false;
    // With the folder /data/pics, /data/pics/../a.png becomes /data/a.png and is refused before
    // the file is looked up.
    const QString cleaned = QDir::cleanPath(path);
    QStringList roots;
    // Both spellings count, since the folder itself may be reached through a link. A folder that
    // does not exist resolves to an empty string, which isInside() refuses.
    for (const QString& folder : folders)
        roots << QDir::cleanPath(folder) << QFileInfo(folder).canonicalFilePath();
    if (std::none_of(roots.begin(), roots.end(), [&](const QString& root) { return isInside(cleaned, root); }))
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    const QString resolved = info.canonicalFilePath();
    // Here only the resolved folders count: a link inside /data/pics that leads to /etc/a.png
    // passes the check by words but fails this one.
    return std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
        return isInside(resolved, QFileInfo(folder).canonicalFilePath());
    });
}

} // namespace zendor
