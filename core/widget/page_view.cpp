/*
 * Lays out pages from one fractional number, position_, measured in pages. currentPage_ is the
 * target: it changes, with pageChanged, before a slide starts, and position_ then catches up.
 * Drags, slides and jumps all move through setPosition, which clamps and lays out again; in
 * builder mode each layout first drops and builds pages to suit the two numbers.
 */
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

void PageView::setPageBuilder(int count, PageBuilder builder)
{
    // A running slide still aims at an index of the old count, so it ends before the pages go.
    animation_.stop();
    for (const auto& [index, page] : built_)
        dropPage(page);
    built_.clear();
    builder_ = std::move(builder);
    builderCount_ = std::max(0, count);
    // On the fifth page, a new count of 3 gives index 2; a count of 0 gives 0.
    const int current = std::clamp(currentPage_, 0, std::max(0, builderCount_ - 1));
    position_ = current;
    if (current != currentPage_) {
        currentPage_ = current;
        emit pageChanged(current);
    }
    layoutPages();
}

QWidget* PageView::livePage(int index) const
{
    if (!builder_)
        return index >= 0 && index < count() ? pages_[static_cast<std::size_t>(index)] : nullptr;
    const auto found = built_.find(index);
    return found == built_.end() ? nullptr : found->second;
}

int PageView::livePageCount() const
{
    return builder_ ? static_cast<int>(built_.size()) : count();
}

void PageView::forEachLivePage(const std::function<void(int index, QWidget* page)>& visit) const
{
    if (!builder_) {
        for (int i = 0; i < count(); ++i)
            visit(i, pages_[static_cast<std::size_t>(i)]);
        return;
    }
    for (const auto& [index, page] : built_)
        visit(index, page);
}

void PageView::jumpToPage(int index)
{
    if (count() == 0)
        return;
    animation_.stop();
    // Forgets a drag under way: its further moves are ignored until the next beginDrag, and cannot
    // pull the view back.
    dragStartX_.reset();
    index = std::clamp(index, 0, count() - 1);
    if (index != currentPage_) {
        currentPage_ = index;
        emit pageChanged(index);
    }
    setPosition(index);
}

void PageView::animateToPage(int index, std::chrono::milliseconds duration, const QEasingCurve& curve)
{
    dragStartX_.reset();
    settleOn(index, duration, curve);
}

void PageView::beginDrag(double x)
{
    // Catches a slide where it stands, so the drag may start between two pages.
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
    // At a width of 400, 60 pixels are only 0.15 of a page, which rounding to the nearest page
    // would undo; a swipe takes the neighbour instead.
    const bool swiped = std::abs(x - *dragStartX_) >= kSwipeDistance;
    dragStartX_.reset();
    // The drag may have caught a slide: a start at 1.4 counts as page 1.
    const int from = static_cast<int>(std::lround(dragStartPosition_));
    const int target = swiped ? from + (moved > 0 ? 1 : -1) : static_cast<int>(std::lround(position_));
    settleOn(target, kSettleDuration, ClockAnimation::easeInOut());
}

void PageView::settleOn(int index, std::chrono::milliseconds duration, const QEasingCurve& curve)
{
    if (count() == 0)
        return;
    index = std::clamp(index, 0, count() - 1);
    if (index != currentPage_) {
        currentPage_ = index;
        emit pageChanged(index);
    }
    // Copied because position_ changes with every step: from 1.25 to page 2, t = 0.5 gives 1.625.
    const double from = position_;
    animation_.start(duration, curve, [this, from, index](double t) { setPosition(from + (index - from) * t); });
}

void PageView::setPosition(double position)
{
    // Keeps a drag from going past the first or last page; with no pages the position is 0.
    position_ = std::clamp(position, 0.0, std::max(0, count() - 1) * 1.0);
    layoutPages();
}

void PageView::dropPage(QWidget* page)
{
    // Later: the page may be the one whose click led here.
    page->hide();
    // Until the event loop deletes it, the page stays a hidden child of the view, though the
    // callers take it out of built_.
    page->deleteLater();
}

void PageView::updateLivePages()
{
    // Covers the target's surroundings and what is in view. In a slide from page 0 to 5, pages 0,
    // 4, 5 and 6 are wanted at the start, and 1 to 3 only as the position passes them.
    const auto wanted = [this](int i) { return std::abs(i - currentPage_) <= 1 || std::abs(i - position_) < 1.0; };
    for (auto it = built_.begin(); it != built_.end();) {
        if (wanted(it->first)) {
            ++it;
            continue;
        }
        dropPage(it->second);
        it = built_.erase(it);
    }
    const int first = std::max(0, std::min(currentPage_ - 1, static_cast<int>(std::floor(position_))));
    const int last = std::min(count() - 1, std::max(currentPage_ + 1, static_cast<int>(std::ceil(position_))));
    for (int i = first; i <= last; ++i) {
        // The range runs from the position to the target, so pages between them that are not
        // wanted yet are skipped here.
        if (!wanted(i) || built_.contains(i))
            continue;
        QWidget* page = builder_(i);
        page->setParent(this);
        built_.emplace(i, page);
    }
}

void PageView::layoutPages()
{
    // Comes before placing, so that pages built just now get their geometry and visibility too.
    if (builder_)
        updateLivePages();
    const auto place = [this](int i, QWidget* page) {
        // At a width of 400 and position 1.25, page 1 lies at -100 and page 2 at 300; right to
        // left swaps the signs.
        const double offset = (i - position_) * width() * forwardSign();
        page->setGeometry(static_cast<int>(std::lround(offset)), 0, width(), height());
        page->setVisible(std::abs(i - position_) < 1.0);
    };
    if (builder_) {
        for (const auto& [index, page] : built_)
            place(index, page);
        return;
    }
    for (int i = 0; i < count(); ++i)
        place(i, pages_[static_cast<std::size_t>(i)]);
}

double PageView::forwardSign() const
{
    return layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0;
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The position is in pages, not pixels, so the same page stays in view at the new width.
    layoutPages();
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called, as it would ignore the press and let it go on to the parent.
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

#include "moc_page_view.cpp"
