/*
 * Shows one picture from the network or an allowed local file, with a loading indicator or a retry
 * button in its place meanwhile. load() clears the old state and asks for a file; showImageFile()
 * reads it whole or, for atShownSize, leaves it to requestDecode(), which needs a laid-out size
 * and takes the result from the shared cache or from its signal. Answers can come late, so file
 * answers are matched by cacheKey() and decoded ones by m_decodeKey. The outcome goes through
 * setPhase(), which swaps the overlay and repaints.
 */
#include "core/widget/image/app_image.h"

#include "core/widget/image/decoded_image_cache.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"
#include "core/widget/theme/app_spacing.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zendor {

using namespace std::chrono_literals;

AppImage::AppImage(ImageCacheService& cache, QString url, std::optional<qreal> width, std::optional<qreal> height,
                   std::optional<BoxFit> fit, QWidget* parent, WidgetClock& clock, ImageDecoding decoding)
    : QWidget(parent),
      m_cache(cache),
      m_clock(clock),
      m_url(std::move(url)),
      m_width(width),
      m_height(height),
      m_fit(fit.value_or(BoxFit::cover)),
      m_decoding(decoding)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    if (m_width || m_height)
        setSizePolicy(m_width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                      m_height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    if (m_decoding == ImageDecoding::atShownSize)
        connect(&m_cache.decodedImages(), &DecodedImageCache::decoded, this,
                [this](const QString& key, const DecodedImage& decoded) {
                    // The cache is shared, so the signal also brings pictures decoded for others,
                    // and ones this widget no longer wants.
                    if (key == m_decodeKey)
                        showDecoded(decoded);
                });
    load();
}

QString AppImage::cacheKey() const
{
    // The counter is part of the key: "a.png" is kept as "a.png0", and as "a.png1" during a retry,
    // which is the key retry() evicts.
    return m_url + QString::number(m_retryCounter);
}

QSize AppImage::sizeHint() const
{
    const QSize own = m_naturalSize.isValid() ? m_naturalSize : m_image.size();
    // A decoded picture may be smaller than its source, so the source's size is preferred. With a
    // width of 120 set and a 400 by 300 source, the hint is 120 by 300.
    const QSize natural = m_image.isNull() ? QSize(48, 48) : own;
    return {m_width ? qRound(*m_width) : natural.width(), m_height ? qRound(*m_height) : natural.height()};
}

void AppImage::retry()
{
    // A new key has no file, so the picture is fetched again; right after,
    // the usual key comes back (a key whose download failed holds no file),
    // and the temporary key's object is dropped a second later.
    ++m_retryCounter;
    load();
    m_restoreKey = m_clock.startOneShot(0ms, [this] {
        --m_retryCounter;
        load();
    });
    m_cache.evictCachedImageLater(m_url + QStringLiteral("1"), 1s, m_clock);
}

void AppImage::load()
{
    m_image = QImage();
    m_file.reset();
    m_naturalSize = QSize();
    // With no key set, a decode still under way for the old state is ignored when it arrives.
    m_decodeKey.clear();
    setPhase(Phase::loading);
    if (!ImageCacheService::isNetworkReference(m_url)) {
        // A local path that is not allowed goes on as no file and ends in the failed phase.
        showImageFile(m_cache.isAllowedLocalImage(m_url) ? std::optional(m_url) : std::nullopt);
        return;
    }
    const QString key = cacheKey();
    m_cache.cacheManager().getFile(QUrl(m_url), key, this, [this, key](const std::optional<QString>& file) {
        // An answer for a retry's temporary key is dropped once the usual key is back.
        if (key == cacheKey())
            showImageFile(file);
    });
}

void AppImage::showImageFile(const std::optional<QString>& file)
{
    if (file && m_decoding == ImageDecoding::atShownSize) {
        m_file = file;
        requestDecode();
        return;
    }
    if (file)
        m_image = QImage(*file);
    setPhase(m_image.isNull() ? Phase::failed : Phase::loaded);
}

// Once laid out (a hidden page is laid out when it comes into view), and again for a new size.
void AppImage::requestDecode()
{
    // Before the first layout size() is only the toolkit's default, so nothing is decoded for it;
    // resizeEvent() asks again.
    if (!m_file || !testAttribute(Qt::WA_Resized) || size().isEmpty())
        return;
    // The box is in physical pixels: 100 by 50 at a ratio of 2 is decoded for 200 by 100.
    const DecodeRequest request{.file = *m_file, .box = size() * devicePixelRatioF(), .fit = m_fit};
    const QString key = DecodedImageCache::keyOf(request);
    if (key == m_decodeKey)
        return;
    // Set before the decode starts, so that its result is recognised however soon it is signalled.
    m_decodeKey = key;
    DecodedImageCache& decoded = m_cache.decodedImages();
    if (const std::optional<DecodedImage> found = decoded.find(key)) {
        showDecoded(*found);
        return;
    }
    decoded.start(key, request);
}

void AppImage::showDecoded(const DecodedImage& decoded)
{
    // A picture already shown stays when only its reading at a new size failed.
    if (decoded.image.isNull() && !m_image.isNull())
        return;
    m_image = decoded.image;
    m_naturalSize = decoded.naturalSize;
    setPhase(m_image.isNull() ? Phase::failed : Phase::loaded);
}

QImage AppImage::fullSizeImage() const
{
    // m_file is set only for atShownSize, where m_image may hold a reduced picture, so the file is
    // read afresh on each call.
    if (m_file && !m_image.isNull())
        return QImage(*m_file);
    return m_image;
}

void AppImage::setPhase(Phase phase)
{
    // A loaded picture has no overlay, so a decode for a new size announces the loaded phase
    // again.
    const bool changed = phase != m_phase || !m_overlay;
    m_phase = phase;
    switch (phase) {
    case Phase::loading:
        replaceOverlay(centredOverlay(new LoadingIndicator));
        break;
    case Phase::failed:
        replaceOverlay(centredOverlay(new RetryButton([this] { retry(); })));
        break;
    case Phase::loaded:
        replaceOverlay(nullptr);
        break;
    }
    updateGeometry();
    update();
    if (changed)
        emit phaseChanged(phase);
}

QWidget* AppImage::centredOverlay(QWidget* child)
{
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(Spacing::noMargins);
    // The holder owns the child, so deleting the overlay removes both.
    child->setParent(holder);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

void AppImage::replaceOverlay(QWidget* overlay)
{
    delete m_overlay.data();
    m_overlay = overlay;
    if (overlay)
        layout()->addWidget(overlay);
}

void AppImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    requestDecode();
    update();
}

QRectF AppImage::imageRect(const QSizeF& box) const
{
    if (m_image.isNull() || box.isEmpty())
        return {};
    const QSizeF size = fittedSize(m_naturalSize.isValid() ? m_naturalSize : m_image.size(), box, m_fit);
    // A fitted size larger than the box gives a negative origin: 200 wide in a box of 100 starts
    // at -50, and paintEvent() clips the overhang on both sides.
    return {QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size};
}

void AppImage::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.drawImage(imageRect(size()), m_image);
}

} // namespace zendor

#include "moc_app_image.cpp"
