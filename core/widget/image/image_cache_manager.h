#pragma once

#include "core/network/api_config.h"

#include <QDateTime>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QNetworkReply;

namespace zendor {

// A disk cache of downloaded pictures: files named by a hash of their key, a
// JSON index beside them, stale files and the oldest beyond the limit removed,
// a bounded number of downloads at once. Only http and https are fetched.
class ImageCacheManager : public QObject {
    Q_OBJECT

public:
    // A picture download that stalls or grows past these is abandoned, so it cannot hold one
    // of the parallel slots for good.
    struct DownloadLimits {
        std::chrono::milliseconds timeout = kRequestTimeout; // without any byte moving
        qint64 maxBytes = 20 * 1024 * 1024;
    };

    struct Config {
        QString folder;
        QString indexName;
        std::chrono::hours stalePeriod = std::chrono::hours(24 * 30);
        int maxObjects = 300;
        int maxParallelDownloads = 10;
        DownloadLimits limits;
        // A PEM file trusted besides the system roots (the settings' extra CA); empty for none.
        QString trustedCaFile;
        // The Authorization header a picture's request carries (the backend's photos are its
        // owner's alone); none, or an empty one, sends none.
        std::function<QByteArray(const QUrl&)> authorizationFor;
    };

    // The file of the key, or none when the download failed.
    using Done = std::function<void(const std::optional<QString>& file)>;

    explicit ImageCacheManager(Config config, QObject* parent = nullptr);
    ~ImageCacheManager() override;
    ImageCacheManager(const ImageCacheManager&) = delete;
    ImageCacheManager& operator=(const ImageCacheManager&) = delete;

    void setClock(std::function<QDateTime()> now);
    [[nodiscard]] const QString& folder() const { return m_config.folder; }

    // Gives the cached file of key, downloading url first when there is none.
    // Callers asking for a key already on its way share that download. `done`
    // runs later on the event loop, and only while context lives.
    void getFile(const QUrl& url, const QString& key, QObject* context, Done done);

    [[nodiscard]] std::optional<QString> cachedFile(const QString& key);
    // Forgets the key and deletes its file; a download on its way is not kept.
    void removeFile(const QString& key);

    [[nodiscard]] qsizetype objectCount();
    [[nodiscard]] int runningDownloads() const { return m_running; }
    [[nodiscard]] qsizetype queuedDownloads() const { return static_cast<qsizetype>(m_queue.size()); }
    [[nodiscard]] QString fileNameFor(const QString& key) const;

signals:
    void downloadStarted(const QString& key);

private:
    struct Entry {
        QString file;
        QDateTime validTill;
        quint64 lastUse = 0; // eviction order: the least recently used goes first
    };
    struct Waiter {
        QPointer<QObject> context;
        Done done;
    };
    struct Job {
        QUrl url;
        QString key;
        std::vector<Waiter> waiters;
        bool discarded = false;
        bool tooLarge = false;
    };

    void ensureIndexLoaded();
    // Index writes are gathered and done once the current work is over.
    void scheduleSave();
    void saveIndex();
    void removeStaleAndSurplus();
    void deleteEntry(const QString& key);
    void startQueued();
    void startDownload(const QString& key);
    void limitSize(const QString& key, QNetworkReply* reply, qint64 received, qint64 total);
    void finishDownload(const QString& key, QNetworkReply* reply);
    void complete(Job job, const std::optional<QString>& file);
    std::optional<QString> store(const QString& key, const QByteArray& bytes);
    void touch(Entry& entry);
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] QString indexPath() const;

    Config m_config;
    std::function<QDateTime()> m_now;
    QNetworkAccessManager m_network;
    QList<QSslCertificate> m_trustedRoots;
    QHash<QString, Entry> m_index;
    bool m_indexLoaded = false;
    bool m_savePending = false;
    QHash<QString, Job> m_jobs;
    std::deque<QString> m_queue;
    int m_running = 0;
    quint64 m_useCounter = 0;
};

} // namespace zendor
