#pragma once

#include "core/base/widget_clock.h"
#include "core/widget/image/box_fit.h"
#include "core/widget/image/image_cache_service.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace zendor {

struct DecodedImage;

// How a loaded file becomes the picture: read whole on the GUI thread, or read off it at the
// size it is shown, through the service's DecodedImageCache (large question pictures).
enum class ImageDecoding { whole, atShownSize };

// A picture from the server through the shared cache, or a file of one of the
// application's own folders. While it loads it shows a loading indicator; when
// it fails, a retry button that downloads it again.
class AppImage : public QWidget {
    Q_OBJECT

public:
    enum class Phase { loading, loaded, failed };

    AppImage(ImageCacheService& cache, QString url, std::optional<qreal> width = std::nullopt,
             std::optional<qreal> height = std::nullopt, std::optional<BoxFit> fit = std::nullopt,
             QWidget* parent = nullptr, WidgetClock& clock = WidgetClock::system(),
             ImageDecoding decoding = ImageDecoding::whole);

    [[nodiscard]] Phase phase() const { return m_phase; }
    // The loaded picture, at its own size or (atShownSize) at the size shown; null until loaded.
    [[nodiscard]] const QImage& image() const { return m_image; }
    // The picture at its own size (read again from its file when it was decoded as shown).
    [[nodiscard]] QImage fullSizeImage() const;
    [[nodiscard]] BoxFit fit() const { return m_fit; }
    [[nodiscard]] QString cacheKey() const;
    [[nodiscard]] QSize sizeHint() const override;
    // Where the picture lands inside a box of the given size.
    [[nodiscard]] QRectF imageRect(const QSizeF& box) const;

    void retry();

signals:
    void phaseChanged(zendor::AppImage::Phase phase);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void requestDecode();
    void showDecoded(const DecodedImage& decoded);
    void load();
    void showImageFile(const std::optional<QString>& file);
    void setPhase(Phase phase);
    void replaceOverlay(QWidget* overlay);
    QWidget* centredOverlay(QWidget* child);

    ImageCacheService& m_cache;
    WidgetClock& m_clock;
    QString m_url;
    std::optional<qreal> m_width;
    std::optional<qreal> m_height;
    BoxFit m_fit;
    int m_retryCounter = 0;
    Phase m_phase = Phase::loading;
    QImage m_image;
    ImageDecoding m_decoding;
    std::optional<QString> m_file; // atShownSize: the file being shown
    QSize m_naturalSize; // atShownSize: the file's own picture size
    QString m_decodeKey;
    QPointer<QWidget> m_overlay;
    std::unique_ptr<WidgetTimer> m_restoreKey;
};

} // namespace zendor
