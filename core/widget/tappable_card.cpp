/*
 * Gives a plain widget the behaviour of a button and a helper to paint its rounded body. Mouse and
 * keyboard both end in click(), which emits clicked, and the constructor's callback is one more
 * listener of that signal. Painting is left to derived classes, which call paintCard from their
 * own paintEvent.
 */
#include "core/widget/tappable_card.h"

#include "core/widget/button_role.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zendor {
namespace {

constexpr int kCornerRadius = 15;

} // namespace

TappableCard::TappableCard(std::function<void()> onTap, QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    reportAsButton(*this);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An empty function is not connected, as calling it on a click would throw.
    if (onTap)
        connect(this, &TappableCard::clicked, this, std::move(onTap));
}

void TappableCard::click()
{
    emit clicked();
}

void TappableCard::paintCard(QColor fill)
{
    // Opens its own painter on the widget, so no other may be active on it at that moment.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const int radius = kCornerRadius;
    painter.drawRoundedRect(rect(), radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(appThemeOf(this).colors().primary, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The 1.5 pixel pen reaches 0.75 to either side of its path; the inset of 1 keeps the ring
        // from being cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void TappableCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TappableCard::focusInEvent(QFocusEvent* event)
{
    // paintCard reads the focus while painting, so the ring appears or goes only with a repaint.
    update();
    QWidget::focusInEvent(event);
}

void TappableCard::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace zendor

#include "moc_tappable_card.cpp"
