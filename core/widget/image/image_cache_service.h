#pragma once

#include "core/base/widget_clock.h"
#include "core/widget/image/image_cache_manager.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zendor {

class AccountStorage;
class DecodedImageCache;

// The one picture cache of the application. Its folder is per user, under the
// platform's cache location, never a predictable folder in a shared temporary
// directory.
class ImageCacheService {
public:
    inline static const QString cacheKey = QStringLiteral("Zendor");

    // folder: where the cache lives; none for the user's cache location. trustedCaFile: a PEM
    // file trusted besides the system roots, as the API client trusts it; empty for none.
    explicit ImageCacheService(std::optional<QString> folder = std::nullopt,
                               ImageCacheManager::DownloadLimits limits = {}, QString trustedCaFile = {});
    ~ImageCacheService();

    // From now on the cache is the signed-in account's own, and so are the local folders whose
    // pictures it shows: the account's profile photo copies and question pictures.
    void followAccounts(std::shared_ptr<const AccountStorage> accounts);
    // The Authorization header each picture's request carries; set before the first picture.
    void authorizeWith(std::function<QByteArray(const QUrl&)> authorizationFor);

    // The manager of the current folder; a new one when the folder changed with the account.
    ImageCacheManager& cacheManager();
    // Pictures decoded at their shown size, off the GUI thread (question pictures).
    DecodedImageCache& decodedImages() { return *m_decoded; }
    [[nodiscard]] QString folder() const;

    // Removes the object stored under key; an absent key is no error, and
    // failures are only logged.
    void evictCachedImage(const QString& key);
    // Evicts after the delay, even when whoever asked is gone by then.
    void evictCachedImageLater(const QString& key, std::chrono::milliseconds delay, WidgetClock& clock);

    // Folders whose files a picture may show directly (the question editor's
    // images); any other local path is refused.
    void setLocalImageFolders(QStringList folders) { m_localImageFolders = std::move(folders); }
    // One more such folder, beside those already set (each feature adds its own).
    void addLocalImageFolder(const QString& folder) { m_localImageFolders.append(folder); }
    [[nodiscard]] bool isAllowedLocalImage(const QString& path) const;

    [[nodiscard]] static bool isNetworkReference(const QString& reference);

private:
    QString m_folder;
    std::shared_ptr<const AccountStorage> m_accounts;
    ImageCacheManager::DownloadLimits m_limits;
    QString m_trustedCaFile;
    std::function<QByteArray(const QUrl&)> m_authorizationFor;
    QStringList m_localImageFolders;
    std::unique_ptr<ImageCacheManager> m_manager;
    std::unique_ptr<DecodedImageCache> m_decoded;
    std::map<quint64, std::unique_ptr<WidgetTimer>> m_pendingEvictions;
    quint64 m_nextEviction = 0;
};

} // namespace zendor
