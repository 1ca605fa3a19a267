/*
 * Paints a faded logo behind the child widgets and chooses its place from their current geometry.
 * Painting renders the SVG into a cached image and draws that at the position logoRect() computes.
 * The position is not stored: a layout request triggers a repaint, which measures the free space
 * again.
 */
#include "core/widget/logo_background.h"

#include "core/widget/svg_icon.h"
#include "core/widget/widget_log.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace zendor {

LogoBackground::LogoBackground(QWidget* parent)
    : QWidget(parent), logo_(assetResourcePath(QStringLiteral("assets/images/logo_line.svg")))
{
    if (!logo_.isValid())
        qCWarning(lcWidget) << "Cannot read the page background's logo";
}

namespace {

// The tallest band across the whole width that no visible child of widget covers.
QRect tallestFreeBand(const QWidget& widget)
{
    // Vertical spans of the children, each with an exclusive end; QRect::bottom() is the last row
    // inside, hence the + 1.
    std::vector<std::pair<int, int>> taken;
    for (const QWidget* child : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&widget) && !child->isWindow())
            taken.emplace_back(child->geometry().top(), child->geometry().bottom() + 1);
    }
    // The sweep below relies on the spans being ordered by their top.
    std::sort(taken.begin(), taken.end());
    QRect tallest;
    int top = 0;
    // Strictly greater, so the upper of two equal bands wins, and overlapping children, which give
    // a negative height, are passed over.
    const auto consider = [&](int bottom) {
        if (bottom - top > tallest.height())
            tallest = QRect(0, top, widget.width(), bottom - top);
    };
    // With children at 0–100 and 300–400 in a height of 700, the bands are 100–300 and 400–700,
    // and the second wins.
    for (const auto& [start, end] : taken) {
        consider(start);
        // A child lying within a taller one must not move the top back up.
        top = std::max(top, end);
    }
    consider(widget.height());
    return tallest;
}

} // namespace

QRect LogoBackground::logoRect() const
{
    const QRect band = tallestFreeBand(*this);
    QRect logo(QPoint(), logoSize);
    // When no band is tall enough, the logo is centred in the whole widget and the children may
    // cover part of it.
    logo.moveCenter(band.height() >= logoSize.height() ? band.center() : rect().center());
    logo.moveLeft((width() - logoSize.width()) / 2);
    return logo;
}

bool LogoBackground::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The content was laid out anew: the free band, and so the logo, may have moved.
    if (event->type() == QEvent::LayoutRequest)
        update();
    return handled;
}

void LogoBackground::paintEvent(QPaintEvent*)
{
    if (!logo_.isValid())
        return;
    // The whole picture is faded as one layer, so overlapping strokes do not add up.
    const qreal ratio = devicePixelRatioF();
    // The layer is rendered once and redone only when the pixel ratio changes, as on a move to
    // another screen.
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
    painter.drawImage(logoRect().topLeft(), layer_);
}

} // namespace zendor

#include "moc_logo_background.cpp"
