#include "core/widget/overlay_route.h"

#include <QMouseEvent>
#include <QPainter>

namespace zendor {

OverlayRoute::OverlayRoute(Options options) : options_(std::move(options))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void OverlayRoute::close(const QVariant& result)
{
    if (closed_)
        return;
    closed_ = true;
    hide();
    emit closed(result);
    deleteLater();
}

void OverlayRoute::handleBack()
{
    if (options_.popAllowed)
        close();
}

void OverlayRoute::paintBarrier(QPainter& painter)
{
    painter.fillRect(rect(), options_.barrierColor);
}

void OverlayRoute::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void OverlayRoute::mousePressEvent(QMouseEvent* event)
{
    // Presses on the content are taken by its children; what reaches here is the barrier
    // or the content's own background.
    const bool onBarrier = !contentGeometry().contains(event->position().toPoint());
    event->accept();
    if (onBarrier && options_.barrierDismissible)
        close();
}

void OverlayRoute::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBarrier(painter);
}

} // namespace zendor

#include "moc_overlay_route.cpp"
