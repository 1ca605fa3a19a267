/*
 * Wraps a rounded panel in a focusable widget and turns a left click or a confirming key into one
 * callback. Both event handlers go through tap(), which does nothing when the callback is empty.
 */
#include "features/store/subscriptions/presentation/tappable_card.h"

#include "core/widget/rounded_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zendor {

TappableCard::TappableCard(const QString& accessibleName, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      card_(new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners::all(10), this))
{
    // Key presses reach the card only while it has focus; this policy lets Tab and a click give
    // it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
}

void TappableCard::tap()
{
    if (onTap_)
        onTap_();
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the card does not tap, so the user can drag off it to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void TappableCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        // Leaving out the base handler keeps the key from going on to the parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zendor
