#pragma once

#include "core/widget/clock_animation.h"
#include "core/widget/overlay_route.h"

#include <QImage>
#include <QPointer>
#include <QTransform>

class QGraphicsOpacityEffect;

namespace zendor {

class IconButton;

struct FullScreenImageOptions {
    QString heroTag;
    double minScale = 1.0;
    double maxScale = 7.0;
    // Where the picture stands in the page (window coordinates); the flight starts and ends
    // there. Empty: the view only fades.
    QPointer<QWidget> origin;
};

// A picture over the whole window on black: zoom (pinch, trackpad, Ctrl + wheel), pan while
// zoomed, double click to a 7-fold zoom at the point and back, and a drag down of more than
// a fifth of the height, the close button or Escape to close. An upward drag never closes.
class FullScreenImageView : public OverlayRoute {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFlightDuration{300};
    static constexpr std::chrono::milliseconds kSpringDuration{300};
    static constexpr std::chrono::milliseconds kDoubleTapDuration{200};
    static constexpr double kDragScaleLimit = 1.05;

    FullScreenImageView(QImage image, FullScreenImageOptions options, WidgetClock& clock = WidgetClock::system());

    // Shows the view over context's window.
    static FullScreenImageView* open(QWidget* context, QImage image, FullScreenImageOptions options,
                                     WidgetClock& clock = WidgetClock::system());

    const FullScreenImageOptions& imageOptions() const { return options_; }
    double dragOffset() const { return dragOffset_; }
    // Of the black backdrop and the close button, before the route's own fade.
    double backdropOpacity() const { return opacity_; }
    double scale() const { return transform_.m11(); }
    const QTransform& transform() const { return transform_; }
    IconButton* closeButton() const { return close_; }
    // Where the picture is drawn now, in the view's coordinates.
    QRectF imageRect() const;

    // Closes with the flight back to the picture's place in the page.
    void dismiss();

    QRect contentGeometry() const override { return rect(); }

protected:
    void layoutContent() override;
    void paintBarrier(QPainter& painter) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void beginGesture();
    void endGesture();
    void zoomAt(const QPointF& point, double factor);
    void setTransform(QTransform transform);
    QRectF fittedRect() const;
    QRectF originRect() const;
    void springBack();
    void refresh();

    QImage image_;
    FullScreenImageOptions options_;
    WidgetClock& clock_;
    IconButton* close_;
    QGraphicsOpacityEffect* closeFade_ = nullptr;
    QTransform transform_;
    double dragOffset_ = 0;
    double opacity_ = 1.0;
    double scaleAtGestureEnd_ = 1.0;
    double flight_ = 0; // 0 at the picture's place in the page, 1 full screen
    std::optional<QPointF> lastPointer_;
    bool closing_ = false;
    ClockAnimation flightAnimation_;
    ClockAnimation positionAnimation_;
    ClockAnimation zoomAnimation_;
};

} // namespace zendor
