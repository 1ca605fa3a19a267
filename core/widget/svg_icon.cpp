/*
 * Draws monochrome icons from SVG resources and keeps the finished pixmaps in Qt's
 * application-wide QPixmapCache. A paint resolves the tint from the current theme and calls
 * renderTintedSvg, which settles the mirroring, looks the drawing up by key and has it rasterised
 * on a miss. The widget holds just the inputs of that call, so its setters store a value and
 * schedule a repaint. Its size is settled in the constructor and stays fixed.
 */
#include "core/widget/svg_icon.h"

#include "core/widget/svg/svg_picture.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPixmapCache>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcIcons, "zendor.icons")

} // namespace

// Matches the bare file name, case-sensitively, so the folder does not matter. A new directional
// icon has to be added to this list, or it stays unmirrored in right to left.
bool pointsAlongTheLine(const QString& assetPath)
{
    static const QStringList pointing{
        QStringLiteral("ic_arrow_back.svg"),
        QStringLiteral("ic_arrow_forward.svg"),
        QStringLiteral("ic_next_question.svg"),
        QStringLiteral("ic_send_message.svg"),
    };
    const QString name = assetPath.section(QLatin1Char('/'), -1);
    return pointing.contains(name);
}

QString assetResourcePath(const QString& assetPath)
{
    // A path that already starts with a colon passes unchanged, so resolving twice does no harm;
    // "assets/a.svg" becomes ":/assets/a.svg".
    return assetPath.startsWith(QLatin1Char(':')) ? assetPath : QStringLiteral(":/") + assetPath;
}

QSize svgNaturalSize(const QString& assetPath)
{
    const SvgPicture picture(assetResourcePath(assetPath));
    return picture.isValid() ? picture.defaultSize() : QSize();
}

namespace {

QString tintedSvgKey(const QString& assetPath, const QSize& size, const QColor& tint, qreal devicePixelRatio,
                     bool mirrored)
{
    // The key must name every input that changes the pixels, or one icon would be served for
    // another. A white 24x24 icon at ratio 2, unmirrored, ends in ":24x24:ffffffff:2:0".
    return QStringLiteral("svg:%1:%2x%3:%4:%5:%6")
        .arg(assetPath)
        .arg(size.width())
        .arg(size.height())
        .arg(tint.rgba(), 0, 16)
        .arg(devicePixelRatio)
        .arg(mirrored ? 1 : 0);
}

QPixmap drawTintedSvg(const QString& assetPath, const QSize& size, const QColor& tint, qreal devicePixelRatio,
                      bool mirrored)
{
    const SvgPicture picture(assetResourcePath(assetPath));
    if (!picture.isValid() || size.isEmpty()) {
        qCWarning(lcIcons) << "cannot draw icon" << assetPath;
        return {};
    }
    // The image is in device pixels: 24x24 at ratio 1.5 gives 36x36.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is changed and handed over.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (mirrored) {
            // Flipping alone would put the picture at negative x; with the shift, x lands at width
            // - x, so in a 36 pixel image 0 goes to 36 and 36 to 0.
            painter.translate(image.width(), 0);
            painter.scale(-1, 1);
        }
        picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.resetTransform();
        // SourceIn keeps the tint in proportion to the alpha already drawn: the SVG's own colours
        // vanish, its soft edges stay.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    // Set after the painting, since the drawing above counts in device pixels and a ratio set
    // earlier would scale it again.
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(std::move(image));
}

} // namespace

// Icons are painted on every frame of a page that slides or scrolls: each drawing is kept, so an
// SVG is parsed once per size and tint rather than once per paint.
QPixmap renderTintedSvg(const QString& assetPath, const QSize& size, const QColor& tint, qreal devicePixelRatio,
                        Qt::LayoutDirection direction, bool reversed)
{
    // Right to left and reversed cancel each other out: a reversed arrow in right to left is drawn
    // as in the file.
    const bool mirrored = pointsAlongTheLine(assetPath) && ((direction == Qt::RightToLeft) != reversed);
    const QString key = tintedSvgKey(assetPath, size, tint, devicePixelRatio, mirrored);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = drawTintedSvg(assetPath, size, tint, devicePixelRatio, mirrored);
    // A failed drawing is not kept, so a bad path is tried and logged again at each call.
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The natural size is read from assetPath_, as the parameter has been moved from by then; this
// relies on assetPath_ being declared before size_.
SvgIcon::SvgIcon(QString assetPath, PaletteColor tint, QSize size, QWidget* parent)
    : QWidget(parent),
      assetPath_(std::move(assetPath)),
      tint_(std::move(tint)),
      size_(size.isEmpty() ? svgNaturalSize(assetPath_) : size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size_);
}

void SvgIcon::setAssetPath(QString assetPath)
{
    // size_ is left alone, so the new picture is drawn at the old icon's size.
    assetPath_ = std::move(assetPath);
    update();
}

void SvgIcon::setReversed(bool reversed)
{
    reversed_ = reversed;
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
    QPainter painter(this);
    painter.drawPixmap(
        0, 0, renderTintedSvg(assetPath_, size_, tint_(colors), devicePixelRatioF(), layoutDirection(), reversed_));
}

} // namespace zendor

#include "moc_svg_icon.cpp"
