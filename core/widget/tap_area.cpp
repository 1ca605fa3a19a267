/*
 * Brings mouse clicks and activating keys together in one callback, onTap_. A click needs a left
 * press that sets pressed_ and a left release inside the rectangle; a key calls straight through.
 * The callback must not be empty, as it is called unchecked.
 */
#include "core/widget/tap_area.h"

#include "core/widget/button_role.h"
#include "core/widget/focus_ring.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace zendor {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    reportAsButton(*this);
    FocusRing::attach(*this, 6);
    // Paints nothing itself and takes the mouse over its whole rectangle.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TapArea::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!accessibleName().isEmpty())
        return;
    // Read at show time, when child labels added after construction exist. Labels "Unit" and "3"
    // give "Unit 3"; once set, the name no longer follows the labels.
    QStringList texts;
    for (const QLabel* label : findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    setAccessibleName(texts.join(u' '));
}

void TapArea::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        onTap_();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TapArea::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button clears a pending left press, so that click is dropped.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TapArea::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the callback runs, and no member is used after it.
    pressed_ = false;
    event->accept();
    if (tapped)
        onTap_();
}

} // namespace zendor

#include "moc_tap_area.cpp"
