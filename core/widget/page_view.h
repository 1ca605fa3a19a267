#pragma once

#include "core/widget/clock_animation.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zendor {

// Pages side by side, one in view at a time, each as wide as the view; in right to left the
// next page lies to the left. A drag moves them with the pointer; on release they settle on
// the nearest page, or on the neighbour after a swipe of kSwipeDistance. animateToPage slides
// them over on the clock. Pages are either added up front or built on demand by a builder, which
// keeps only the current page, its neighbours and what is in view alive.
class PageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwipeDistance = 60;
    static constexpr std::chrono::milliseconds kSettleDuration{300};

    explicit PageView(WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    using PageBuilder = std::function<QWidget*(int index)>;

    void addPage(QWidget* page);
    // Drops every built page and builds them anew on demand; the current page is kept within
    // the new count.
    void setPageBuilder(int count, PageBuilder builder);
    int count() const { return builder_ ? builderCount_ : static_cast<int>(pages_.size()); }
    // The page at index when it exists now (built pages only in builder mode).
    QWidget* livePage(int index) const;
    int livePageCount() const;
    // Every page that exists now, with its index.
    void forEachLivePage(const std::function<void(int index, QWidget* page)>& visit) const;
    // The page the view is on or heading to.
    int currentPage() const { return currentPage_; }
    // In pages: 1.5 is half way from the second page to the third.
    double position() const { return position_; }
    // A slide (animateToPage or a drag's settling) is under way.
    bool isAnimating() const { return animation_.isRunning(); }
    void animateToPage(int index, std::chrono::milliseconds duration, const QEasingCurve& curve);
    // Moves there at once, without animation.
    void jumpToPage(int index);

    // A drag, from the view's own mouse events or from a layer above that lets presses through.
    void beginDrag(double x);
    void dragTo(double x);
    void endDrag(double x);

signals:
    // The page it heads to changed: at once for animateToPage, on release for a drag.
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void settleOn(int index, std::chrono::milliseconds duration, const QEasingCurve& curve);
    void setPosition(double position);
    void layoutPages();
    // +1 when the next page lies to the right, -1 in right to left.
    double forwardSign() const;
    // Builder mode: builds the pages near the position and drops the others.
    void updateLivePages();
    static void dropPage(QWidget* page);

    std::vector<QWidget*> pages_;
    PageBuilder builder_;
    int builderCount_ = 0;
    std::map<int, QWidget*> built_;
    ClockAnimation animation_;
    double position_ = 0;
    int currentPage_ = 0;
    std::optional<double> dragStartX_;
    double dragStartPosition_ = 0;
};

} // namespace zendor
