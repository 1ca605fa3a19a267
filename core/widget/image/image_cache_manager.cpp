/*
 * Keeps downloaded pictures on disk and answers requests for them by key. A request is first
 * looked up in the index; on a miss it joins or creates a job, which waits in a queue for a free
 * slot, downloads, is stored and then answers its waiters. The index is read on first use, and
 * changes to it are written back later in one go. Jobs, queue, index and counters are plain
 * members without locks, so everything runs on the thread of this object.
 */
#include "core/widget/image/image_cache_manager.h"

#include "core/network/trusted_roots.h"

#include "core/base/json.h"
#include "core/base/private_files.h"
#include "core/base/whole_file.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>

#include <algorithm>

namespace zendor {

namespace {

bool isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

ImageCacheManager::ImageCacheManager(Config config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    // Redirects are followed, but not from https down to http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_trustedRoots = trustedRootsWith(m_config.trustedCaFile);
}

ImageCacheManager::~ImageCacheManager()
{
    // The queued save no longer runs once this object is gone, so a pending one is written here.
    if (m_savePending)
        saveIndex();
}

void ImageCacheManager::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

QDateTime ImageCacheManager::now() const
{
    return m_now();
}

QString ImageCacheManager::fileNameFor(const QString& key) const
{
    // A SHA-256 in hex is 64 characters from 0-9 and a-f, so a key with slashes or of any length
    // still gives a valid file name, and the same one each time.
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString ImageCacheManager::indexPath() const
{
    return QDir(m_config.folder).filePath(m_config.indexName + QStringLiteral(".json"));
}

void ImageCacheManager::getFile(const QUrl& url, const QString& key, QObject* context, Done done)
{
    // Even an answer known at once goes through the event loop, so done never runs inside
    // getFile() and the caller can finish its own setup first.
    const auto answerLater = [context, done](std::optional<QString> file) {
        QMetaObject::invokeMethod(
            context, [done, file] { done(file); }, Qt::QueuedConnection);
    };
    if (const std::optional<QString> file = cachedFile(key))
        return answerLater(file);
    if (!isFetchable(url)) {
        qWarning() << "image cache: not fetching a reference that is not http or https";
        return answerLater(std::nullopt);
    }
    auto job = m_jobs.find(key);
    // Only the first request for a key creates a job and a queue place. A later one adds its
    // waiter to that job, and the url of the first is the one downloaded.
    if (job == m_jobs.end()) {
        job = m_jobs.insert(key, Job{url, key, {}, false});
        m_queue.push_back(key);
    }
    job->waiters.push_back({context, std::move(done)});
    startQueued();
}

std::optional<QString> ImageCacheManager::cachedFile(const QString& key)
{
    ensureIndexLoaded();
    const auto entry = m_index.find(key);
    if (entry == m_index.end())
        return std::nullopt;
    const QString path = QDir(m_config.folder).filePath(entry->file);
    // An entry whose file has vanished from the disk counts as absent, like an expired one, so the
    // picture is downloaded again.
    if (entry->validTill < now() || !QFileInfo::exists(path)) {
        deleteEntry(key);
        scheduleSave();
        return std::nullopt;
    }
    // A hit renews the place in the eviction order but not validTill, so a picture in constant use
    // still expires and is fetched anew.
    touch(*entry);
    scheduleSave();
    return path;
}

void ImageCacheManager::removeFile(const QString& key)
{
    ensureIndexLoaded();
    // The job is only marked, since its waiters still need an answer: startQueued() answers a
    // queued one with none, and finishDownload() leaves the bytes of a running one unstored.
    if (const auto job = m_jobs.find(key); job != m_jobs.end())
        job->discarded = true;
    if (m_index.contains(key)) {
        deleteEntry(key);
        scheduleSave();
    }
}

qsizetype ImageCacheManager::objectCount()
{
    ensureIndexLoaded();
    return m_index.size();
}

void ImageCacheManager::touch(Entry& entry)
{
    // A counter rather than a time, so uses within the same millisecond or after a clock change
    // still have a strict order.
    entry.lastUse = ++m_useCounter;
}

void ImageCacheManager::startQueued()
{
    // Called after each new request and each finished download, so a freed slot is filled at once.
    // A discarded job is answered here without taking a slot.
    while (m_running < m_config.maxParallelDownloads && !m_queue.empty()) {
        const QString key = m_queue.front();
        m_queue.pop_front();
        const auto job = m_jobs.find(key);
        if (job == m_jobs.end())
            continue;
        if (job->discarded) {
            complete(m_jobs.take(key), std::nullopt);
            continue;
        }
        startDownload(key);
    }
}

void ImageCacheManager::startDownload(const QString& key)
{
    ++m_running;
    QNetworkRequest request(m_jobs.value(key).url);
    // Qt counts this time from the last bytes moved, so a slow download that keeps moving is not
    // cut off.
    request.setTransferTimeout(static_cast<int>(m_config.limits.timeout.count()));
    trustRoots(request, m_trustedRoots);
    // Asked anew for each download with its url, so the header can differ by address and change
    // over time.
    if (m_config.authorizationFor) {
        const QByteArray authorization = m_config.authorizationFor(request.url());
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
    }
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, key, reply](qint64 received, qint64 total) { limitSize(key, reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finishDownload(key, reply); });
    emit downloadStarted(key);
}

void ImageCacheManager::limitSize(const QString& key, QNetworkReply* reply, qint64 received, qint64 total)
{
    // The total is -1 while the server has not told the length, so the larger of the two decides:
    // an announced 30 MiB stops at the first progress under the default 20 MiB, an unannounced one
    // once the received bytes pass the limit.
    if (std::max(received, total) <= m_config.limits.maxBytes)
        return;
    // Marked before the abort, because abort() can emit finished before it returns and
    // finishDownload() then takes the job out of the table.
    if (const auto job = m_jobs.find(key); job != m_jobs.end())
        job->tooLarge = true;
    reply->abort();
}

void ImageCacheManager::finishDownload(const QString& key, QNetworkReply* reply)
{
    // The slot is given back first, so that startQueued() at the end can use it.
    --m_running;
    reply->deleteLater();
    // Taken out of the table before answering, so a new request for this key starts a job of its
    // own. The size check must come before the cancel check, as an abort for size also ends in
    // OperationCanceledError.
    Job job = m_jobs.take(key);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QString> file;
    // A small answer may be in whole before its progress is seen: its size counts here too.
    if (job.tooLarge || reply->bytesAvailable() > m_config.limits.maxBytes)
        qWarning() << "image cache: picture larger than" << m_config.limits.maxBytes << "bytes, not kept";
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        qWarning() << "image cache: download timed out, nothing moved for" << m_config.limits.timeout.count() << "ms";
    else if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        qWarning() << "image cache: download failed:" << reply->errorString();
    else if (!job.discarded)
        file = store(key, reply->readAll());
    complete(std::move(job), file);
    startQueued();
}

std::optional<QString> ImageCacheManager::store(const QString& key, const QByteArray& bytes)
{
    // An empty body is a failure, not a picture to keep.
    if (bytes.isEmpty())
        return std::nullopt;
    ensureIndexLoaded();
    const QString name = fileNameFor(key);
    const QString path = QDir(m_config.folder).filePath(name);
    // The file is written before its entry is made, so a failed write adds nothing to the index.
    if (const std::optional<FileWriteFailure> failure = writeWholeFile(path, bytes)) {
        qWarning() << "image cache: cannot write" << path << failure->reason;
        return std::nullopt;
    }
    Entry entry{name, now().addSecs(std::chrono::duration_cast<std::chrono::seconds>(m_config.stalePeriod).count()), 0};
    touch(entry);
    m_index.insert(key, entry);
    // The new entry was touched just now and has the highest lastUse, so making room takes older
    // ones first.
    removeStaleAndSurplus();
    scheduleSave();
    return path;
}

void ImageCacheManager::complete(Job job, const std::optional<QString>& file)
{
    for (Waiter& waiter : job.waiters) {
        // The context is held weakly; a waiter whose context is gone is skipped and the others
        // still get their answer.
        if (!waiter.context)
            continue;
        QMetaObject::invokeMethod(
            waiter.context, [done = std::move(waiter.done), file] { done(file); }, Qt::QueuedConnection);
    }
}

void ImageCacheManager::removeStaleAndSurplus()
{
    const QDateTime current = now();
    // keys() is a copy, so entries can be deleted during the loop.
    for (const QString& key : m_index.keys()) {
        if (m_index.value(key).validTill < current)
            deleteEntry(key);
    }
    // At the default limit of 300, the 301st entry pushes out the one with the lowest lastUse.
    while (m_index.size() > m_config.maxObjects) {
        const auto oldest = std::min_element(m_index.cbegin(), m_index.cend(),
                                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        deleteEntry(oldest.key());
    }
}

void ImageCacheManager::deleteEntry(const QString& key)
{
    const Entry entry = m_index.take(key);
    if (!entry.file.isEmpty())
        QFile::remove(QDir(m_config.folder).filePath(entry.file));
}

void ImageCacheManager::ensureIndexLoaded()
{
    if (m_indexLoaded)
        return;
    // Set before reading, so a missing or unreadable index is not tried again: the cache goes on
    // with an empty one.
    m_indexLoaded = true;
    if (!preparePrivateFolder(m_config.folder))
        qWarning() << "image cache: cannot create" << m_config.folder;
    QFile file(indexPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        const Json index = json::parse(file.readAll().toStdString());
        for (const Json& object : index.at("objects")) {
            const QString key = json::requiredString(object, "key");
            // Only names this cache gives: an edited index cannot point elsewhere.
            if (json::requiredString(object, "file") != fileNameFor(key))
                continue;
            const auto lastUse = static_cast<quint64>(json::requiredInt(object, "lastUse"));
            // Counting resumes from the highest saved use: after entries with 7 and 12 the next
            // touch gives 13 and ranks as newest.
            m_useCounter = std::max(m_useCounter, lastUse);
            m_index.insert(key, Entry{fileNameFor(key),
                                      QDateTime::fromMSecsSinceEpoch(json::requiredInt(object, "validTill"), Qt::UTC),
                                      lastUse});
        }
    } catch (const std::exception& error) {
        // One bad object drops the whole index, including the entries read before it.
        qWarning() << "image cache: unreadable index, starting empty:" << error.what();
        m_index.clear();
    }
    removeStaleAndSurplus();
}

void ImageCacheManager::scheduleSave()
{
    // While a save is queued further changes need no other: it writes the index as it stands when
    // it runs, so twenty hits in a row cost one write.
    if (m_savePending)
        return;
    m_savePending = true;
    QMetaObject::invokeMethod(
        this, [this] { saveIndex(); }, Qt::QueuedConnection);
}

void ImageCacheManager::saveIndex()
{
    if (!m_savePending)
        return;
    m_savePending = false;
    Json objects = Json::array();
    for (auto entry = m_index.cbegin(); entry != m_index.cend(); ++entry)
        objects.push_back({{"key", entry.key().toStdString()},
                           {"file", entry->file.toStdString()},
                           {"validTill", entry->validTill.toMSecsSinceEpoch()},
                           {"lastUse", entry->lastUse}});
    const QByteArray bytes = QByteArray::fromStdString(Json{{"objects", objects}}.dump());
    if (const std::optional<FileWriteFailure> failure = writeWholeFile(indexPath(), bytes))
        qWarning() << "image cache: cannot write its index, the earlier one stays" << failure->reason;
}

} // namespace zendor

#include "moc_image_cache_manager.cpp"
