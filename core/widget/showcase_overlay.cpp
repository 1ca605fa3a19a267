/*
 * Plays a list of steps one at a time on an overlay. Moving either way goes through showStep,
 * which swaps the card, lays it out, asks for a repaint and then signals the step; the card's
 * builder is given the overlay, so a card can drive the tour. Painting and layout both measure the
 * current target anew through clearCircle, which keeps hole and card together. A step whose target
 * is gone or hidden gets no hole, and its card is centred vertically.
 */
#include "core/widget/showcase_overlay.h"

#include "core/widget/overlay_host.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace zendor {
namespace {

constexpr int kCardSideMargin = 10;

} // namespace

// The base is built before the members, so it copies dimColor before the move, with its given
// alpha; kDimOpacity is applied to the member alone.
ShowcaseOverlay::ShowcaseOverlay(std::vector<Step> steps, QColor dimColor)
    : OverlayRoute(
          Options{.barrierDismissible = false, .popAllowed = true, .barrierColor = dimColor, .holdsMessages = true}),
      steps_(std::move(steps)),
      dimColor_(std::move(dimColor))
{
    setObjectName(QStringLiteral("showcaseOverlay"));
    dimColor_.setAlphaF(kDimOpacity);
}

ShowcaseOverlay* ShowcaseOverlay::start(QWidget* context, std::vector<Step> steps, QColor dimColor)
{
    auto* overlay = new ShowcaseOverlay(std::move(steps), std::move(dimColor));
    // Pushed before the first step is laid out, since targetRect needs a parent widget to map
    // into.
    OverlayHost::of(context).push(overlay);
    overlay->showStep(0);
    return overlay;
}

void ShowcaseOverlay::next()
{
    // With three steps, current_ 2 gives 3 >= 3 and ends the tour; with no steps the first call
    // ends it.
    if (current_ + 1 >= stepCount())
        close(true);
    else
        showStep(current_ + 1);
}

void ShowcaseOverlay::previous()
{
    if (current_ > 0)
        showStep(current_ - 1);
}

void ShowcaseOverlay::dismiss()
{
    close(false);
}

void ShowcaseOverlay::handleBack()
{
    dismiss();
}

void ShowcaseOverlay::showStep(int step)
{
    // An empty list stops here too, before steps_ is indexed.
    if (isClosed() || step < 0 || step >= stepCount())
        return;
    current_ = step;
    // Deleted later, not now: the call may come from a button inside this very card, which must
    // outlive its click.
    if (card_)
        card_->deleteLater();
    const Step& shown = steps_[static_cast<std::size_t>(step)];
    card_ = shown.card ? shown.card(*this) : nullptr;
    if (card_) {
        card_->setParent(this);
        card_->show();
        card_->setFocus(Qt::OtherFocusReason);
    }
    layoutContent();
    update();
    emit stepChanged(step);
}

QRect ShowcaseOverlay::targetRect() const
{
    if (steps_.empty())
        return {};
    const QWidget* target = steps_[static_cast<std::size_t>(current_)].target;
    if (!target || !target->isVisible() || !parentWidget())
        return {};
    // mapTo needs an ancestor, so the target has to lie inside the overlay's parent.
    return QRect(target->mapTo(parentWidget(), QPoint(0, 0)), target->size());
}

QRectF ShowcaseOverlay::clearCircle() const
{
    const QRect target = targetRect();
    if (target.isEmpty())
        return {};
    // Half the longer side plus the padding: a 100 by 40 target gives 50 + 30 = 80, a circle 160
    // wide.
    const double radius = std::max(target.width(), target.height()) / 2.0 + kTargetPadding;
    return {QPointF(target.center()) - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

QRect ShowcaseOverlay::contentGeometry() const
{
    return card_ ? card_->geometry() : QRect();
}

void ShowcaseOverlay::layoutContent()
{
    if (!card_)
        return;
    const Step& step = steps_[static_cast<std::size_t>(current_)];
    const int width = std::max(0, this->width() - 2 * kCardSideMargin);
    const int height = card_->hasHeightForWidth() ? card_->heightForWidth(width) : card_->sizeHint().height();
    const QRectF circle = clearCircle();
    const bool above =
        step.placement == CardPlacement::above || (!circle.isEmpty() && circle.center().y() > this->height() / 2.0);
    // For a window 600 high, a circle from 100 to 260 and an automatic card 120 high, the centre
    // 180 is in the upper half, so the card starts at 260 + 8 = 268.
    int top = 0;
    if (circle.isEmpty())
        top = (this->height() - height) / 2;
    else if (above)
        top = static_cast<int>(circle.top()) - kCardGap - height;
    else
        top = static_cast<int>(circle.bottom()) + kCardGap;
    // The inner max keeps the upper bound from falling below 0, as clamp requires; a card taller
    // than the window starts at its top.
    top = std::clamp(top, 0, std::max(0, this->height() - height));
    // A shifted card still stays on screen.
    card_->setGeometry(std::max(0, kCardSideMargin - step.cardOffset), top, width, height);
}

void ShowcaseOverlay::paintBarrier(QPainter& painter)
{
    QPainterPath dimmed;
    dimmed.addRect(rect());
    if (const QRectF circle = clearCircle(); !circle.isEmpty())
        dimmed.addEllipse(circle);
    // Points in the circle lie inside both shapes, an even count, and so stay unpainted.
    dimmed.setFillRule(Qt::OddEvenFill);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dimmed, dimColor_);
}

bool ShowcaseOverlay::event(QEvent* event)
{
    // The host sizes the overlay to the window; the target may have moved with it.
    if (event->type() == QEvent::LayoutRequest)
        layoutContent();
    return OverlayRoute::event(event);
}

void ShowcaseOverlay::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); enter && button && isAncestorOf(button)) {
        button->click();
        return;
    }
    OverlayRoute::keyPressEvent(event);
}

} // namespace zendor

#include "moc_showcase_overlay.cpp"
