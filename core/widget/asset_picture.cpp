/*
 * Loads one asset when the widget is made, as vector or raster depending on its suffix, and draws
 * it again at each paint event. The constructor fills either svg_ or raster_, and the other
 * methods branch on svg_ to know which one to read. A picture that cannot be read leaves a warning
 * in the log and a widget that paints nothing.
 */
#include "core/widget/asset_picture.h"

#include "core/widget/svg_icon.h"
#include "core/widget/widget_log.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

namespace zendor {
AssetPicture::AssetPicture(QString assetPath, Fit fit, QSize preferredSize, QWidget* parent)
    : QWidget(parent), assetPath_(std::move(assetPath)), fit_(fit), preferredSize_(preferredSize)
{
    const QString resource = assetResourcePath(assetPath_);
    if (assetPath_.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        svg_.emplace(resource);
    else
        raster_ = QPixmap::fromImage(QImage(resource)); // not QPixmap::load: that keeps a copy in QPixmapCache
    if (!isValid())
        qCWarning(lcWidget) << "Cannot read the picture" << assetPath_;
}

bool AssetPicture::isValid() const
{
    return svg_ ? svg_->isValid() : !raster_.isNull();
}

QSize AssetPicture::sizeHint() const
{
    if (preferredSize_.isValid())
        return preferredSize_;
    return svg_ ? svg_->defaultSize() : raster_.size();
}

void AssetPicture::paintEvent(QPaintEvent*)
{
    if (!isValid())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QSizeF natural = svg_ ? QSizeF(svg_->defaultSize()) : QSizeF(raster_.size());
    QRectF target(rect());
    if (fit_ == Fit::contain) {
        // A 100x50 picture in a 200x200 widget is scaled to 200x100 and placed at y = 50, with
        // equal empty bands above and below.
        const QSizeF shown = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    }
    if (svg_)
        svg_->render(&painter, target);
    else
        painter.drawPixmap(target, raster_, QRectF(raster_.rect()));
}

} // namespace zendor

#include "moc_asset_picture.cpp"
