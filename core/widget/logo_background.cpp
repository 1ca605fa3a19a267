#include "core/widget/logo_background.h"

#include "core/widget/svg_icon.h"
#include "core/widget/widget_log.h"

#include <QLoggingCategory>
#include <QPainter>

namespace zendor {

LogoBackground::LogoBackground(QWidget* parent)
    : QWidget(parent), logo_(assetResourcePath(QStringLiteral("assets/images/logo_line.svg")))
{
    if (!logo_.isValid())
        qCWarning(lcWidget) << "Cannot read the page background's logo";
}

QRect LogoBackground::logoRect(const QRect& area)
{
    QRect logo(QPoint(), logoSize);
    logo.moveCenter(area.center());
    return logo;
}

void LogoBackground::paintEvent(QPaintEvent*)
{
    if (!logo_.isValid())
        return;
    // The whole picture is faded as one layer, so overlapping strokes do not add up.
    const qreal ratio = devicePixelRatioF();
    if (layer_.isNull() || layer_.devicePixelRatio() != ratio) {
        layer_ = QImage(logoSize * ratio, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
        layer_.fill(Qt::transparent);
        QPainter layerPainter(&layer_);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        logo_.render(&layerPainter, QRectF(QPointF(), QSizeF(logoSize)));
    }
    QPainter painter(this);
    painter.setOpacity(logoOpacity);
    painter.drawImage(logoRect(rect()).topLeft(), layer_);
}

} // namespace zendor

#include "moc_logo_background.cpp"
