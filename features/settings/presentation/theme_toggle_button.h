#pragma once

#include "core/widget/clock_animation.h"

#include <QAbstractButton>
#include <QPointer>

#include <chrono>
#include <functional>

namespace zendor {
class LottieView;
} // namespace zendor

namespace zendor::settings {

// The 50 × 50 sun that turns into a moon: the animation "assets/json/sun.json" at its start in
// the light theme (black) and at its end in the dark theme (white). A tap plays a copy over the
// window from one end to the other while it turns from black to white or back, with the picture
// in place hidden, and runs onTap; taps while that copy plays are ignored. All buttons share one
// overlay slot.
class ThemeToggleButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSide = 50;
    static constexpr std::chrono::milliseconds kDuration{500};
    static inline const QString kAnimationAsset = QStringLiteral("assets/json/sun.json");

    explicit ThemeToggleButton(std::function<void()> onTap, WidgetClock& clock = WidgetClock::system(),
                               QWidget* parent = nullptr);
    ~ThemeToggleButton() override;

    LottieView* picture() const { return picture_; }
    // The copy playing over the window, or null.
    static LottieView* playingOverlay();
    bool isAnimating() const { return animation_.isRunning(); }

    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void toggle();
    void playOverlay(bool towardsDark);
    void finishOverlay();
    void showCurrentTheme();

    std::function<void()> onTap_;
    LottieView* picture_;
    ClockAnimation animation_;
    WidgetClock& clock_;
};

} // namespace zendor::settings
