/*
 * Turns a horizontal drag or the Delete key into one number, offset_, from which the content's
 * position and the background's visibility follow. A drag runs through beginDrag, dragTo and
 * endDrag; its release starts a slide back to 0 or out to the full width, and the end of the slide
 * out emits swipedAway. From the start of that slide until springBack, awaitingDecision_ turns
 * away new drags and further Delete presses. Offsets count towards the end side in both layout
 * directions, and endSign converts them to and from x.
 */
#include "core/widget/swipe_to_dismiss_row.h"

#include "core/widget/button_role.h"
#include "core/widget/focus_ring.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/theme/app_spacing.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace zendor {

SwipeToDismissRow::SwipeToDismissRow(QWidget* content, QWidget* background, WidgetClock& clock, QWidget* parent)
    : QWidget(parent), content_(content), background_(background), animation_(clock)
{
    // A row whose content is a Tab stop of its own hears Delete through it; otherwise the row
    // is the stop (its owner names it), an item of a list that shows where the focus is.
    const bool contentIsStop = content_->focusPolicy() & Qt::TabFocus;
    setFocusPolicy(contentIsStop ? Qt::NoFocus : Qt::StrongFocus);
    if (!contentIsStop) {
        reportAsListItem(*this);
        FocusRing::attach(*this, kRingRadius);
    }
    background_->setParent(this);
    content_->setParent(this);
    background_->hide();
    // Both children fill the same rectangle at rest, so the content has to be stacked on top.
    content_->raise();
    setSizePolicy(QSizePolicy::Preferred, content_->sizePolicy().verticalPolicy());
}

QSize SwipeToDismissRow::sizeHint() const
{
    return content_ ? content_->sizeHint() : QSize();
}

QSize SwipeToDismissRow::minimumSizeHint() const
{
    return content_ ? content_->minimumSizeHint() : QSize();
}

bool SwipeToDismissRow::hasHeightForWidth() const
{
    return content_ && content_->hasHeightForWidth();
}

int SwipeToDismissRow::heightForWidth(int width) const
{
    return content_ ? content_->heightForWidth(width) : -1;
}

void SwipeToDismissRow::springBack()
{
    // Cleared before the slide starts, so the row can be caught again while it is still coming
    // back.
    awaitingDecision_ = false;
    slideTo(0, {});
}

void SwipeToDismissRow::beginDrag(double x)
{
    // A finished drag leaves dragStartX_ empty, so after this return the moves and the release
    // that follow are ignored too.
    if (awaitingDecision_)
        return;
    // A slide still running would fight the pointer. Starting from the current offset lets the row
    // be caught halfway without a jump.
    animation_.stop();
    dragStartX_ = x;
    dragStartOffset_ = offset_;
}

void SwipeToDismissRow::dragTo(double x)
{
    if (!dragStartX_)
        return;
    // In right to left, a pointer going from x 200 to 150 gives -50 * -1, an offset 50 larger.
    setOffset(dragStartOffset_ + (x - *dragStartX_) * endSign());
}

void SwipeToDismissRow::endDrag(double x)
{
    if (!dragStartX_)
        return;
    // The release point counts even if no move was reported there.
    dragTo(x);
    dragStartX_.reset();
    // A row 300 wide goes from an offset of 120 on. Without the width check an empty row would
    // pass as 0 >= 0.
    if (width() > 0 && offset_ >= width() * kDismissFraction)
        slideAway();
    else
        slideTo(0, {});
}

void SwipeToDismissRow::slideAway()
{
    awaitingDecision_ = true;
    // The row may be destroyed before the slide ends; the guarded pointer then keeps the signal
    // from being emitted on it.
    QPointer<SwipeToDismissRow> self(this);
    slideTo(width(), [self] {
        if (self)
            emit self->swipedAway();
    });
}

void SwipeToDismissRow::slideTo(double target, std::function<void()> onFinished)
{
    // Copied, because offset_ changes with each step; from 120 to 300, t = 0.5 gives 210.
    const double from = offset_;
    animation_.start(
        kSlideDuration, ClockAnimation::easeInOut(),
        [this, from, target](double t) { setOffset(from + (target - from) * t); }, std::move(onFinished));
}

void SwipeToDismissRow::setOffset(double offset)
{
    // A drag towards the start side stays at 0. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    offset_ = std::clamp(offset, 0.0, std::max(0, width()) * 1.0);
    layoutChildren();
}

void SwipeToDismissRow::layoutChildren()
{
    if (!content_ || !background_)
        return;
    background_->setGeometry(rect());
    background_->setVisible(offset_ > 0);
    // The content keeps its full width and is moved, not squeezed; an offset of 50 becomes x = -50
    // in right to left.
    const int shift = static_cast<int>(std::lround(offset_ * endSign()));
    content_->setGeometry(shift, 0, width(), height());
}

double SwipeToDismissRow::endSign() const
{
    return layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0;
}

void SwipeToDismissRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A row that has slid out must stay out: widened from 300 to 400 with the old offset, it would
    // show 100 pixels of its content again.
    if (awaitingDecision_ && !animation_.isRunning())
        offset_ = width();
    layoutChildren();
}

void SwipeToDismissRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete || awaitingDecision_) {
        QWidget::keyPressEvent(event);
        return;
    }
    slideAway();
}

void SwipeToDismissRow::mousePressEvent(QMouseEvent* event)
{
    beginDrag(event->position().x());
}

void SwipeToDismissRow::mouseMoveEvent(QMouseEvent* event)
{
    dragTo(event->position().x());
}

void SwipeToDismissRow::mouseReleaseEvent(QMouseEvent* event)
{
    endDrag(event->position().x());
}

// The panel is returned without a parent; SwipeToDismissRow gives it one when it is passed as the
// background. The leading alignment puts the icon on the right in right to left.
QWidget* makeSwipeDeleteBackground(PaletteColor fill, double cornerRadius, int iconInset)
{
    auto* panel = new RoundedPanel(std::move(fill), RoundedPanel::Corners::all(cornerRadius));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(iconInset, Spacing::none, iconInset, Spacing::none);
    layout->addWidget(new SvgIcon(
                          QStringLiteral("assets/images/ic_delete_white.svg"),
                          [](const AppColors&) { return QColor(Qt::white); }, QSize(24, 24)),
                      0, Qt::AlignLeading | Qt::AlignVCenter);
    layout->addStretch();
    return panel;
}

} // namespace zendor

#include "moc_swipe_to_dismiss_row.cpp"
