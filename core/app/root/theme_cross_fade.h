#pragma once

#include <QPixmap>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace zendor {

// The look of a widget before a theme change, fading out linearly over the restyled widget so
// the change takes 200 ms. It covers the widget, takes no input and removes itself.
class ThemeCrossFade : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{200};

    // Starts at once over covered, from a picture of it taken now.
    static ThemeCrossFade* start(QWidget* covered);

    const QVariantAnimation* animation() const { return animation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeCrossFade(QWidget* covered, QPixmap before);

    QPixmap before_;
    QVariantAnimation* animation_;
    double opacity_ = 1.0;
};

} // namespace zendor
