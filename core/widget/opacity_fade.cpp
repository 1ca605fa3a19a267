/*
 * Fades a widget by driving the opacity of a graphics effect that it installs on it. The widget
 * stays visible while fading in either direction and is hidden only once a fade to zero completes.
 */
#include "core/widget/opacity_fade.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <cmath>

namespace zendor {

OpacityFade::OpacityFade(QWidget& widget, bool shown, std::chrono::milliseconds duration, WidgetClock& clock)
    : widget_(widget),
      effect_(new QGraphicsOpacityEffect(&widget)),
      duration_(duration),
      animation_(clock),
      shown_(shown)
{
    effect_->setOpacity(shown ? 1.0 : 0.0);
    widget_.setGraphicsEffect(effect_);
    widget_.setVisible(shown);
}

double OpacityFade::opacity() const
{
    return effect_->opacity();
}

void OpacityFade::setShown(bool shown)
{
    // Asking again for the current target leaves a running fade undisturbed.
    if (shown == shown_)
        return;
    shown_ = shown;
    widget_.setVisible(true);
    // With a duration of 200 ms, hiding from opacity 0.25 takes 50 ms.
    const double from = effect_->opacity();
    const double to = shown ? 1.0 : 0.0;
    // Turning around mid-fade takes only the part already faded.
    const auto duration =
        std::chrono::milliseconds(std::lround(static_cast<double>(duration_.count()) * std::abs(to - from)));
    animation_.start(
        duration, QEasingCurve(QEasingCurve::Linear),
        [this, from, to](double t) { effect_->setOpacity(from + (to - from) * t); },
        [this] {
            // Both directions share this callback, so the target decides whether to hide.
            if (!shown_)
                widget_.hide();
        });
}

} // namespace zendor
