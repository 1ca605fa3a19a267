#pragma once

#include "core/base/widget_clock.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace rlottie {
class Animation;
}

namespace zendor {

// Plays a Lottie animation from the assets once, frame by frame into an image. The frame
// shown is computed from the time since play() on the injected clock, not by counting ticks.
class LottieView : public QWidget {
    Q_OBJECT
public:
    LottieView(QString assetPath, QSize size, WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
    ~LottieView() override;

    // Reads the file; false (and a log line) when it cannot be read as an animation.
    bool load();
    bool isLoaded() const { return animation_ != nullptr; }
    std::chrono::milliseconds duration() const { return duration_; }
    // Plays from the first frame to the last once.
    void play();
    bool isFinished() const { return finished_; }
    int currentFrame() const { return frame_; }

    // Shows the frame at progress (0 the first, 1 the last) and stops playing.
    void showProgress(double progress);
    // Recolours every drawn pixel (source-in); none shows the animation's own colours.
    void setTint(std::optional<QColor> tint);
    const std::optional<QColor>& tint() const { return tint_; }

    QSize sizeHint() const override { return size_; }

signals:
    void loaded(std::chrono::milliseconds duration);
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    void render(int frame);

    QString assetPath_;
    QSize size_;
    WidgetClock& clock_;
    std::unique_ptr<rlottie::Animation> animation_;
    std::chrono::milliseconds duration_{0};
    std::chrono::milliseconds startedAt_{0};
    std::unique_ptr<WidgetTimer> frameTimer_;
    QImage image_;
    std::optional<QColor> tint_;
    int frame_ = 0;
    bool finished_ = false;
};

} // namespace zendor
