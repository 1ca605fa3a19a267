#pragma once

#include "core/widget/clock_animation.h"

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace zendor::settings {

// The theme change of a page as a circle around kCentre: the page's old look, taken before the
// change, is painted over the restyled page outside a growing circle (towards dark) or inside a
// shrinking one (towards light). It lies over the page in its window, takes no input and goes
// when it ends or when the page is hidden or destroyed.
class CircularReveal : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{500};
    static constexpr QPointF kCentre{30, 50};

    // Grabs the page now; call it before the theme changes. Replaces a reveal still running.
    static CircularReveal* start(QWidget& page, bool towardsDark, WidgetClock& clock = WidgetClock::system());
    // The reveal running over page, or null.
    static CircularReveal* over(const QWidget& page);

    // The circle's radius now, from 0 to maxRadius.
    double radius() const;
    // 1.5 × the page's larger side: beyond its farthest corner from any point.
    double maxRadius() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CircularReveal(QWidget& page, bool towardsDark, WidgetClock& clock);
    void finish();

    QPointer<QWidget> page_;
    QPixmap before_;
    bool towardsDark_;
    double progress_ = 0;
    ClockAnimation animation_;
};

// Keeps overlay above what a theme change lays over the window (the root's cross-fade):
// raised again after each change.
void keepAboveThemeChanges(QWidget* overlay);

} // namespace zendor::settings
