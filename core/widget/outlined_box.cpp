/*
 * Strokes a rounded rectangle, optionally filled, just inside a widget's edges; the free function
 * does the drawing and the widget class calls it with its stored style.
 */
#include "core/widget/outlined_box.h"

#include "core/widget/theme/app_theme_provider.h"

#include <QPainter>

namespace zendor {

void paintOutline(QWidget& widget, const OutlinedBoxStyle& style)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    // Colours are resolved on each paint, so a repaint picks up the palette then in force.
    const AppColors& colors = appThemeOf(&widget).colors();
    painter.setPen(QPen(style.outline(colors), style.lineWidth));
    // Without a fill, the painter keeps its default of no brush.
    if (style.fill)
        painter.setBrush((*style.fill)(colors));
    // Half the line inside, so the whole stroke stays within the widget.
    const double inset = style.lineWidth / 2;
    painter.drawRoundedRect(QRectF(widget.rect()).adjusted(inset, inset, -inset, -inset), style.radius, style.radius);
}

OutlinedBox::OutlinedBox(OutlinedBoxStyle style, QWidget* parent) : QWidget(parent), style_(std::move(style))
{
}

void OutlinedBox::paintEvent(QPaintEvent*)
{
    paintOutline(*this, style_);
}

} // namespace zendor

#include "moc_outlined_box.cpp"
