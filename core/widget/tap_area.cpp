#include "core/widget/tap_area.h"

#include <QMouseEvent>

namespace zendor {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    // Paints nothing itself but takes the mouse over its whole rectangle.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TapArea::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TapArea::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (tapped)
        onTap_();
}

} // namespace zendor

#include "moc_tap_area.cpp"
