/*
 * Decodes picture files on a small thread pool and keeps the results in a QCache limited by cost.
 * A caller builds a key, tries find() and on a miss calls start(); the job decodes, then queues
 * finish() to the cache object's own thread, which stores the picture and emits it. The stored
 * pictures and pending keys have no lock, so find() and start() belong on that thread too.
 */
#include "core/widget/image/decoded_image_cache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <algorithm>

namespace zendor {
namespace {

constexpr int kDecodeThreads = 2;
constexpr qsizetype kCostUnit = 1024; // QCache costs are ints: count kibibytes

int costOf(const DecodedImage& decoded)
{
    // At least 1, so the smallest picture still counts: 200 × 150 at 4 bytes a pixel is 120000
    // bytes and costs 117.
    return static_cast<int>(std::max<qsizetype>(1, decoded.image.sizeInBytes() / kCostUnit));
}

} // namespace

DecodedImage decodeImageFile(const DecodeRequest& request)
{
    QImageReader reader(request.file);
    const QSize natural = reader.size();
    if (natural.isValid() && !request.box.isEmpty()) {
        // A 4000 × 3000 picture covering a 200 × 60 box is read at 200 × 150.
        const QSize shown = fittedSize(natural, request.box, request.fit).toSize();
        // Only ever smaller: a larger picture would only be the same one stretched.
        const QSize target = shown.boundedTo(natural);
        if (!target.isEmpty() && target != natural)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    return {std::move(image), natural.isValid() ? natural : QSize()};
}

DecodedImageCache::DecodedImageCache(qsizetype budgetBytes, QObject* parent)
    : QObject(parent), images_(static_cast<int>(std::max<qsizetype>(1, budgetBytes / kCostUnit)))
{
    pool_.setMaxThreadCount(kDecodeThreads);
}

DecodedImageCache::~DecodedImageCache()
{
    // Jobs not yet begun are dropped; a running one still uses this object, so it must end before
    // the members go.
    pool_.clear();
    pool_.waitForDone();
}

QString DecodedImageCache::keyOf(const DecodeRequest& request)
{
    const qint64 modified = QFileInfo(request.file).lastModified().toMSecsSinceEpoch();
    return QStringLiteral("%1|%2|%3x%4|%5")
        .arg(request.file)
        .arg(modified)
        .arg(request.box.width())
        .arg(request.box.height())
        .arg(static_cast<int>(request.fit));
}

std::optional<DecodedImage> DecodedImageCache::find(const QString& key)
{
    if (const DecodedImage* found = images_.object(key))
        return *found;
    return std::nullopt;
}

void DecodedImageCache::start(const QString& key, const DecodeRequest& request)
{
    if (pending_.contains(key))
        return;
    pending_.insert(key);
    emit decodingStarted(request.file);
    pool_.start([this, key, request] {
        DecodedImage decoded = decodeImageFile(request);
        // Queued to the cache's thread; dropped if the cache is gone (it waits for this job).
        QMetaObject::invokeMethod(
            this, [this, key, decoded = std::move(decoded)] { finish(key, decoded); }, Qt::QueuedConnection);
    });
}

void DecodedImageCache::finish(const QString& key, const DecodedImage& image)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "DecodedImageCache", "a decode finishes on the cache's thread");
    Q_ASSERT_X(pending_.contains(key), "DecodedImageCache", "a decode finishes once per start");
    // Cleared before the signal, so a listener may start the same key again.
    pending_.remove(key);
    // A failed read is not stored, so a later request tries again. QCache owns the copy and
    // deletes it at once when it costs more than the whole budget, so the signal passes the
    // picture itself.
    if (!image.image.isNull())
        images_.insert(key, new DecodedImage(image), costOf(image));
    emit decoded(key, image);
}

} // namespace zendor

#include "moc_decoded_image_cache.cpp"
