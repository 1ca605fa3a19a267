#include "core/widget/page_view.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace zendor {

PageView::PageView(WidgetClock& clock, QWidget* parent) : QWidget(parent), animation_(clock)
{
}

void PageView::addPage(QWidget* page)
{
    page->setParent(this);
    pages_.push_back(page);
    layoutPages();
}

void PageView::animateToPage(int index, std::chrono::milliseconds duration, const QEasingCurve& curve)
{
    dragStartX_.reset();
    settleOn(index, duration, curve);
}

void PageView::beginDrag(double x)
{
    animation_.stop();
    dragStartX_ = x;
    dragStartPosition_ = position_;
}

void PageView::dragTo(double x)
{
    if (!dragStartX_ || width() <= 0)
        return;
    // The pages follow the pointer: moving it towards where the next page lies goes back.
    setPosition(dragStartPosition_ - (x - *dragStartX_) * forwardSign() / width());
}

void PageView::endDrag(double x)
{
    if (!dragStartX_)
        return;
    dragTo(x);
    const double moved = position_ - dragStartPosition_;
    const bool swiped = std::abs(x - *dragStartX_) >= kSwipeDistance;
    dragStartX_.reset();
    const int from = static_cast<int>(std::lround(dragStartPosition_));
    const int target = swiped ? from + (moved > 0 ? 1 : -1) : static_cast<int>(std::lround(position_));
    settleOn(target, kSettleDuration, ClockAnimation::easeInOut());
}

void PageView::settleOn(int index, std::chrono::milliseconds duration, const QEasingCurve& curve)
{
    if (pages_.empty())
        return;
    index = std::clamp(index, 0, count() - 1);
    if (index != currentPage_) {
        currentPage_ = index;
        emit pageChanged(index);
    }
    const double from = position_;
    animation_.start(duration, curve, [this, from, index](double t) { setPosition(from + (index - from) * t); });
}

void PageView::setPosition(double position)
{
    position_ = std::clamp(position, 0.0, std::max(0, count() - 1) * 1.0);
    layoutPages();
}

void PageView::layoutPages()
{
    for (int i = 0; i < count(); ++i) {
        const double offset = (i - position_) * width() * forwardSign();
        QWidget* page = pages_[static_cast<std::size_t>(i)];
        page->setGeometry(static_cast<int>(std::lround(offset)), 0, width(), height());
        page->setVisible(std::abs(i - position_) < 1.0);
    }
}

double PageView::forwardSign() const
{
    return layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0;
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    beginDrag(event->position().x());
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    dragTo(event->position().x());
}

void PageView::mouseReleaseEvent(QMouseEvent* event)
{
    endDrag(event->position().x());
}

} // namespace zendor
