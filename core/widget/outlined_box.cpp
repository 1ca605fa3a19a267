#include "core/widget/outlined_box.h"

#include "core/app/theme/app_theme_provider.h"

#include <QPainter>

namespace zendor {

OutlinedBox::OutlinedBox(OutlinedBoxStyle style, QWidget* parent) : QWidget(parent), style_(std::move(style))
{
}

void OutlinedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = appThemeOf(this).colors();
    painter.setPen(QPen(style_.outline(colors), style_.lineWidth));
    if (style_.fill)
        painter.setBrush((*style_.fill)(colors));
    // Half the line inside, so the whole stroke stays within the widget.
    const double inset = style_.lineWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), style_.radius, style_.radius);
}

} // namespace zendor

#include "moc_outlined_box.cpp"
