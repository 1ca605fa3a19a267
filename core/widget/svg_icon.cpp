#include "core/widget/svg_icon.h"

#include "core/app/theme/app_theme_provider.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcIcons, "zendor.icons")

} // namespace

QString assetResourcePath(const QString& assetPath)
{
    return assetPath.startsWith(QLatin1Char(':')) ? assetPath : QStringLiteral(":/") + assetPath;
}

QSize svgNaturalSize(const QString& assetPath)
{
    QSvgRenderer renderer(assetResourcePath(assetPath));
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QPixmap renderTintedSvg(const QString& assetPath, const QSize& size, const QColor& tint, qreal devicePixelRatio,
                        bool mirrored)
{
    QSvgRenderer renderer(assetResourcePath(assetPath));
    if (!renderer.isValid() || size.isEmpty()) {
        qCWarning(lcIcons) << "cannot draw icon" << assetPath;
        return {};
    }
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (mirrored) {
            painter.translate(image.width(), 0);
            painter.scale(-1, 1);
        }
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

SvgIcon::SvgIcon(QString assetPath, PaletteColor tint, QSize size, QWidget* parent)
    : QWidget(parent),
      assetPath_(std::move(assetPath)),
      tint_(std::move(tint)),
      size_(size.isEmpty() ? svgNaturalSize(assetPath_) : size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size_);
}

void SvgIcon::setMirrorInRightToLeft(bool mirror)
{
    mirrorInRightToLeft_ = mirror;
    update();
}

void SvgIcon::setTint(PaletteColor tint)
{
    tint_ = std::move(tint);
    update();
}

QSize SvgIcon::sizeHint() const
{
    return size_;
}

void SvgIcon::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    const bool mirrored = mirrorInRightToLeft_ && layoutDirection() == Qt::RightToLeft;
    QPainter painter(this);
    painter.drawPixmap(0, 0, renderTintedSvg(assetPath_, size_, tint_(colors), devicePixelRatioF(), mirrored));
}

} // namespace zendor

#include "moc_svg_icon.cpp"
