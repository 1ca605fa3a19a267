#pragma once

#include "core/widget/clock_animation.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zendor {

class AppImage;
class FullScreenImageView;
class PinchOverlay;

struct ZoomableImageOptions {
    // Links the inline and the full-screen picture during the flight between them.
    QString heroTag;
    double minScale = 1.0;
    double maxScale = 7.0;
    double fullScreenMinScale = 1.0;
    double fullScreenMaxScale = 7.0;
};

// A picture that can be pinched where it stands, over a darkening backdrop, springing back
// when the fingers lift; a click opens it full screen. On the desktop a touch pinch, a
// trackpad zoom and Ctrl + wheel all pinch. A one-finger drag does nothing.
class ZoomableImage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReturnDuration{300};
    // Ctrl + wheel has no end of its own: the pinch ends after this long without a step.
    static constexpr std::chrono::milliseconds kWheelPinchEnd{250};

    // The full-resolution picture of the child, read when the full-screen view opens.
    using ImageSource = std::function<QImage()>;
    static ImageSource imageSourceOf(const AppImage* image);

    ZoomableImage(QWidget* child, ImageSource source, ZoomableImageOptions options, QWidget* parent = nullptr,
                  WidgetClock& clock = WidgetClock::system());
    ~ZoomableImage() override;

    const ZoomableImageOptions& options() const { return options_; }
    QWidget* child() const { return child_; }

    // The pinch, from any of the input forms; focal points in this widget's coordinates.
    void beginPinch(const QPointF& focal);
    void updatePinch(double scale);
    void endPinch();

    bool isPinching() const;
    double displayedScale() const { return displayedScale_; }
    // (scale − 1) / 6, limited to 0 … 1.
    double backdropOpacity() const;

    // Opens the full-screen view over the window.
    FullScreenImageView* openFullScreen();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void removeOverlay();
    void showScale(double scale);

    QWidget* child_;
    ImageSource source_;
    ZoomableImageOptions options_;
    WidgetClock& clock_;
    ClockAnimation returnAnimation_;
    QPointer<PinchOverlay> overlay_;
    QPointF focal_;
    double displayedScale_ = 1.0;
    double wheelScale_ = 1.0;
    std::optional<QPointF> pressedAt_;
    std::unique_ptr<WidgetTimer> wheelEnd_;
};

} // namespace zendor
