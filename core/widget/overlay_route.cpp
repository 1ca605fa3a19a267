#include "core/widget/overlay_route.h"

#include "core/widget/overlay_host.h"
#include "core/widget/reading_order.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace zendor {

OverlayRoute::OverlayRoute(Options options) : options_(std::move(options))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // A control of the route that goes (a list rebuilt under the focus) would leave the focus
    // with nothing, and the next Tab would start in the page behind.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && isAncestorOf(old) && !(now && isAncestorOf(now)))
            QTimer::singleShot(0, this, [this] { keepFocusInside(); });
    });
}

// While the route is the top one on screen in the active window, the focus stays inside it.
void OverlayRoute::keepFocusInside()
{
    if (closed_ || !isVisible() || !isActiveWindow() || OverlayHost::of(this).top() != this)
        return;
    const QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == this || isAncestorOf(focused)))
        return;
    setFocus(Qt::OtherFocusReason);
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

// Every Tab from inside the route comes up here through the parents; it goes round the route's
// own controls in reading order instead of leaving for the page behind.
bool OverlayRoute::focusNextPrevChild(bool next)
{
    // Hiding (on close, or stepping aside for a page) moves the focus out of the route.
    if (closed_ || !isVisible())
        return QWidget::focusNextPrevChild(next);
    if (!focusNextStop(*this, next))
        setFocus(Qt::OtherFocusReason);
    return true;
}

void OverlayRoute::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        inputGuard_.start();
}

void OverlayRoute::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        inputGuard_.stop();
}

void OverlayRoute::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBarrier(painter);
}

} // namespace zendor

#include "moc_overlay_route.cpp"
