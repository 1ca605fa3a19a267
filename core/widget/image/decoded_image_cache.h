#pragma once

#include "core/widget/image/box_fit.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <optional>

namespace zendor {

// A picture file read at the size it is shown, with the size of the file's own picture.
struct DecodedImage {
    QImage image; // null when the file is not a readable picture
    QSize naturalSize;
};

// What to decode: a file for a box (in device pixels) filled as fit says.
struct DecodeRequest {
    QString file;
    QSize box;
    BoxFit fit = BoxFit::cover;
};

// Reads the file at no more than the size it is shown; what does not fit the box is not
// decoded at full size first (a 4000 × 3000 photo for a strip 60 high).
DecodedImage decodeImageFile(const DecodeRequest& request);

// Pictures decoded off the GUI thread, once per file and shown size, the recent ones kept
// within a memory budget. A picture is asked for with find() and, when absent, start(); it
// arrives through decoded(), so a widget gone meanwhile (its connection gone with it) is never
// touched. The cache waits for the decodes under way when it goes.
class DecodedImageCache : public QObject {
    Q_OBJECT
public:
    // About twenty question pictures at their shown size, within the whole application's 80 MB.
    static constexpr qsizetype kDefaultBudgetBytes = 16 * 1024 * 1024;

    explicit DecodedImageCache(qsizetype budgetBytes = kDefaultBudgetBytes, QObject* parent = nullptr);
    ~DecodedImageCache() override;

    // The key of a request: the file (with its modification time, so a replaced file is read
    // anew), the box and the fit.
    static QString keyOf(const DecodeRequest& request);

    std::optional<DecodedImage> find(const QString& key);
    // Starts decoding unless the same key is decoding already.
    void start(const QString& key, const DecodeRequest& request);
    bool isDecoding() const { return !pending_.isEmpty(); }

signals:
    void decodingStarted(const QString& file);
    // On the GUI thread, once per start; a failed read gives a null image.
    void decoded(const QString& key, const zendor::DecodedImage& image);

private:
    void finish(const QString& key, const DecodedImage& image);

    QCache<QString, DecodedImage> images_;
    QSet<QString> pending_;
    QThreadPool pool_;
};

} // namespace zendor
