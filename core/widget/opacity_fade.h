#pragma once

#include "core/widget/clock_animation.h"

#include <chrono>

class QGraphicsOpacityEffect;
class QWidget;

namespace zendor {

// Shows and hides a widget with a fade of its opacity. A change of mind during a fade turns
// it around from where it stands, so the last call always wins.
class OpacityFade {
public:
    OpacityFade(QWidget& widget, bool shown, std::chrono::milliseconds duration, WidgetClock& clock);

    void setShown(bool shown);
    // Where the fade is heading.
    bool isShown() const { return shown_; }
    double opacity() const;

private:
    QWidget& widget_;
    QGraphicsOpacityEffect* effect_; // owned by the widget
    std::chrono::milliseconds duration_;
    ClockAnimation animation_;
    bool shown_;
};

} // namespace zendor
