/*
 * Paints a widget as one filled shape with a separate radius for each corner. The fill is kept as
 * a function of the palette and called at each paint, so the colour comes from the theme's colours
 * at that moment.
 */
#include "core/widget/rounded_panel.h"

#include "core/widget/theme/app_theme_provider.h"

#include <QPainter>
#include <QPainterPath>

namespace zendor {
namespace {

// Runs clockwise from the top edge. arcTo takes the box of the full ellipse, hence twice the
// radius, and counts degrees anticlockwise, hence the -90 sweeps: a top right radius of 10 gives a
// 20 by 20 box, drawn from 90 (top) to 0 (right). A zero radius leaves a square corner.
QPainterPath roundedPath(const QRectF& r, const RoundedPanel::Corners& c)
{
    QPainterPath path;
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.arcTo(QRectF(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight), 90, -90);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.arcTo(
        QRectF(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight, 2 * c.bottomRight, 2 * c.bottomRight), 0,
        -90);
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft), 270, -90);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

RoundedPanel::RoundedPanel(PaletteColor fill, Corners corners, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), corners_(corners)
{
}

void RoundedPanel::setFill(PaletteColor fill)
{
    fill_ = std::move(fill);
    update();
}

QColor RoundedPanel::fillColor() const
{
    return fill_(AppThemeProvider::instance().theme().colors());
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    appThemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawPath(roundedPath(QRectF(rect()), corners_));
}

} // namespace zendor

#include "moc_rounded_panel.cpp"
