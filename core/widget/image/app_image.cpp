#include "core/widget/image/app_image.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zendor {

using namespace std::chrono_literals;

AppImage::AppImage(ImageCacheService& cache, QString url, std::optional<qreal> width, std::optional<qreal> height,
                   std::optional<BoxFit> fit, QWidget* parent, WidgetClock& clock)
    : QWidget(parent),
      m_cache(cache),
      m_clock(clock),
      m_url(std::move(url)),
      m_width(width),
      m_height(height),
      m_fit(fit.value_or(BoxFit::cover))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_width || m_height)
        setSizePolicy(m_width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                      m_height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    load();
}

QString AppImage::cacheKey() const
{
    return m_url + QString::number(m_retryCounter);
}

QSize AppImage::sizeHint() const
{
    const QSize natural = m_image.isNull() ? QSize(48, 48) : m_image.size();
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
    setPhase(Phase::loading);
    if (!ImageCacheService::isNetworkReference(m_url)) {
        showImageFile(m_cache.isAllowedLocalImage(m_url) ? std::optional(m_url) : std::nullopt);
        return;
    }
    const QString key = cacheKey();
    m_cache.cacheManager().getFile(QUrl(m_url), key, this, [this, key](const std::optional<QString>& file) {
        if (key == cacheKey())
            showImageFile(file);
    });
}

void AppImage::showImageFile(const std::optional<QString>& file)
{
    if (file)
        m_image = QImage(*file);
    setPhase(m_image.isNull() ? Phase::failed : Phase::loaded);
}

void AppImage::setPhase(Phase phase)
{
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
    layout->setContentsMargins(0, 0, 0, 0);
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
    update();
}

QRectF AppImage::imageRect(const QSizeF& box) const
{
    if (m_image.isNull() || box.isEmpty())
        return {};
    const QSizeF image = m_image.size();
    QSizeF size = image;
    switch (m_fit) {
    case BoxFit::fill:
        size = box;
        break;
    case BoxFit::contain:
        size = image.scaled(box, Qt::KeepAspectRatio);
        break;
    case BoxFit::cover:
        size = image.scaled(box, Qt::KeepAspectRatioByExpanding);
        break;
    case BoxFit::fitWidth:
        size = {box.width(), image.height() * box.width() / image.width()};
        break;
    case BoxFit::fitHeight:
        size = {image.width() * box.height() / image.height(), box.height()};
        break;
    case BoxFit::none:
        break;
    case BoxFit::scaleDown:
        if (image.width() > box.width() || image.height() > box.height())
            size = image.scaled(box, Qt::KeepAspectRatio);
        break;
    }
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
