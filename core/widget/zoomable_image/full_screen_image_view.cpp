/*
 * Shows one image over the whole window and lets the user zoom, pan and drag it away. Three values
 * shape the picture: flight_ runs from the origin's place to full view and back, transform_ holds
 * zoom and pan, and dragOffset_ shifts the result vertically. imageRect combines them, and refresh
 * repaints after a change. Mouse input either drags or pans, depending on the scale when the last
 * gesture ended. Closing goes through dismiss or a long downward drag; both set closing_, which
 * stops further mouse handling, and call close when their animation finishes.
 */
#include "core/widget/zoomable_image/full_screen_image_view.h"

#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"

#include <QGestureEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zendor {
namespace {

constexpr int kCloseIconSize = 30;
constexpr int kCloseMargin = 8;

// Starts fast and slows towards the end.
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// Carries over scale and translation only, the parts transform_ uses. Halfway from scale 1 to
// scale 7 gives 4.
QTransform lerp(const QTransform& from, const QTransform& to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.m11(), to.m11()), 0, 0, mix(from.m22(), to.m22()), mix(from.dx(), to.dx()),
            mix(from.dy(), to.dy())};
}

QRectF lerp(const QRectF& from, const QRectF& to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

} // namespace

FullScreenImageView::FullScreenImageView(QImage image, FullScreenImageOptions options, WidgetClock& clock)
    : OverlayRoute({.barrierDismissible = false, .popAllowed = true, .barrierColor = Qt::transparent}),
      image_(std::move(image)),
      options_(std::move(options)),
      clock_(clock),
      close_(new IconButton(
          QStringLiteral("assets/images/ic_close.svg"), [](const AppColors&) { return QColor(Qt::white); },
          QSize(kCloseIconSize, kCloseIconSize), this)),
      flightAnimation_(clock),
      positionAnimation_(clock),
      zoomAnimation_(clock)
{
    setObjectName(QStringLiteral("fullScreenImage"));
    setAccessibleName(QStringLiteral("تصویر"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    close_->setObjectName(QStringLiteral("fullScreenClose"));
    close_->setAccessibleName(QStringLiteral("بستن"));
    close_->setFocusPolicy(Qt::StrongFocus);
    connect(close_, &QAbstractButton::clicked, this, &FullScreenImageView::dismiss);
    // Created before the flight starts, since every step of it calls refresh, which sets this
    // effect's opacity.
    closeFade_ = new QGraphicsOpacityEffect(close_);
    close_->setGraphicsEffect(closeFade_);
    flightAnimation_.start(kFlightDuration, ClockAnimation::easeInOut(), [this](double t) {
        flight_ = t;
        refresh();
    });
}

FullScreenImageView* FullScreenImageView::open(QWidget* context, QImage image, FullScreenImageOptions options,
                                               WidgetClock& clock)
{
    auto* view = new FullScreenImageView(std::move(image), std::move(options), clock);
    OverlayHost::of(context).push(view);
    view->setFocus();
    return view;
}

void FullScreenImageView::layoutContent()
{
    const QSize button = close_->sizeHint();
    close_->setGeometry(width() - button.width() - kCloseMargin, kCloseMargin, button.width(), button.height());
}

QRectF FullScreenImageView::fittedRect() const
{
    if (image_.isNull())
        return {};
    // A 4000 by 2000 image in a 400 by 800 view becomes 400 by 200, placed at (0, 300).
    const QSizeF size = QSizeF(image_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QRectF FullScreenImageView::originRect() const
{
    // An empty rectangle means there is nowhere to fly from; imageRect then skips the flight and
    // paintEvent fades the image instead.
    if (!options_.origin || !options_.origin->isVisible())
        return {};
    // Goes through global coordinates, because the origin need not be a parent or child of this
    // view.
    return {QPointF(mapFromGlobal(options_.origin->mapToGlobal(QPoint(0, 0)))), QSizeF(options_.origin->size())};
}

QRectF FullScreenImageView::imageRect() const
{
    // The image area moves with the drag as a whole; the viewer's transform works inside it.
    const QRectF zoomed = transform_.mapRect(fittedRect()).translated(0, dragOffset_);
    const QRectF origin = originRect();
    // At flight_ 0 the image covers the origin, at 1 it sits in its zoomed place.
    return origin.isEmpty() ? zoomed : lerp(origin, zoomed, flight_);
}

void FullScreenImageView::paintBarrier(QPainter& painter)
{
    const double fade = originRect().isEmpty() ? flight_ : 1.0;
    QColor black(Qt::black);
    // The backdrop darkens with the flight and clears as a drag lowers opacity_.
    black.setAlphaF(std::clamp(opacity_ * flight_, 0.0, 1.0));
    painter.setOpacity(fade);
    painter.fillRect(rect(), black);
}

void FullScreenImageView::paintEvent(QPaintEvent* event)
{
    OverlayRoute::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (originRect().isEmpty())
        painter.setOpacity(flight_);
    painter.drawImage(imageRect(), image_);
}

void FullScreenImageView::refresh()
{
    closeFade_->setOpacity(opacity_ * flight_);
    update();
}

void FullScreenImageView::beginGesture()
{
    // The image follows the pointer at once.
    positionAnimation_.stop();
}

void FullScreenImageView::endGesture()
{
    scaleAtGestureEnd_ = std::max(transform_.m11(), transform_.m22());
    // Only a downward drag of more than a fifth of the height closes the view: past 160 pixels
    // when it is 800 high. An upward drag has a negative offset and springs back.
    const double limit = height() / 5.0;
    if (dragOffset_ > limit) {
        // Slides out, then closes.
        const double from = dragOffset_;
        // opacity_ needs no step here, as the drag has already brought it to 0 by this distance.
        positionAnimation_.start(
            kSpringDuration, QEasingCurve(QEasingCurve::Linear),
            [this, from](double t) {
                dragOffset_ = from + (height() - from) * t;
                refresh();
            },
            [this] { close(); });
        closing_ = true;
        return;
    }
    springBack();
}

void FullScreenImageView::springBack()
{
    // Start values are copied because each step overwrites the fields. From offset 80 and opacity
    // 0.5, halfway gives 40 and 0.75.
    const double fromOffset = dragOffset_;
    const double fromOpacity = opacity_;
    positionAnimation_.start(kSpringDuration, QEasingCurve(QEasingCurve::Linear),
                             [this, fromOffset, fromOpacity](double t) {
                                 dragOffset_ = fromOffset * (1 - t);
                                 opacity_ = fromOpacity + (1 - fromOpacity) * t;
                                 refresh();
                             });
}

void FullScreenImageView::setTransform(QTransform transform)
{
    // Panning keeps the zoomed picture over the view: no gap at any edge.
    const double s = std::clamp(transform.m11(), options_.minScale, options_.maxScale);
    // At scale 2 in a view 400 wide, dx may run from -400, the right edge, to 0, the left edge. At
    // scale 1 both bounds are 0, so the picture cannot pan.
    const double dx = std::clamp(transform.dx(), width() * (1 - s), 0.0);
    const double dy = std::clamp(transform.dy(), height() * (1 - s), 0.0);
    transform_ = QTransform(s, 0, 0, s, dx, dy);
    refresh();
}

void FullScreenImageView::zoomAt(const QPointF& point, double factor)
{
    // A running double-tap zoom would otherwise overwrite the new transform at its next step.
    zoomAnimation_.stop();
    const double s = std::clamp(transform_.m11() * factor, options_.minScale, options_.maxScale);
    // The factor left after clamping. The translation must use this one, or the point would drift
    // once a scale limit is reached. Doubling from scale 1 at x 100 gives dx 100 - 100 * 2 = -100,
    // and 100 * 2 - 100 is 100 again.
    const double applied = s / transform_.m11();
    // The point under the pointer stays where it is.
    setTransform(QTransform(s, 0, 0, s, point.x() - (point.x() - transform_.dx()) * applied,
                            point.y() - (point.y() - transform_.dy()) * applied));
}

void FullScreenImageView::dismiss()
{
    // A second request, or one made while the image slides out, must not start another closing
    // animation.
    if (closing_ || isClosed())
        return;
    closing_ = true;
    positionAnimation_.stop();
    zoomAnimation_.stop();
    // Starts from the present value, so a view dismissed at 0.4 of its opening flies back from
    // there without a jump.
    const double from = flight_;
    flightAnimation_.start(
        kFlightDuration, ClockAnimation::easeInOut(),
        [this, from](double t) {
            flight_ = from * (1 - t);
            refresh();
        },
        [this] { close(); });
}

bool FullScreenImageView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Gesture:
        if (auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture))) {
            const QPointF centre = mapFromGlobal(pinch->centerPoint());
            zoomAt(centre, pinch->scaleFactor());
            // The scale is recorded only when the pinch ends; it decides whether the next mouse
            // move drags or pans.
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                scaleAtGestureEnd_ = transform_.m11();
            return true;
        }
        break;
    case QEvent::NativeGesture: {
        auto* native = static_cast<QNativeGestureEvent*>(event);
        if (native->gestureType() == Qt::ZoomNativeGesture) {
            // The event carries a change rather than a factor, so 0.1 means a zoom by 1.1.
            zoomAt(native->position(), 1.0 + native->value());
            scaleAtGestureEnd_ = transform_.m11();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return OverlayRoute::event(event);
}

void FullScreenImageView::mousePressEvent(QMouseEvent* event)
{
    if (closing_)
        return;
    // Stops a spring-back under way, so the image can be caught where it is; the release starts a
    // new one if needed.
    beginGesture();
    lastPointer_ = event->position();
}

void FullScreenImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!lastPointer_ || closing_)
        return;
    const QPointF delta = event->position() - *lastPointer_;
    lastPointer_ = event->position();
    // Up to the limit, the move drags the whole image to dismiss it; above it, the move pans
    // inside the zoomed picture.
    if (scaleAtGestureEnd_ <= kDragScaleLimit) {
        dragOffset_ += delta.y();
        // In a view 800 high, 80 pixels in either direction give 0.5, and 160 or more give 0.
        opacity_ = std::clamp(1.0 - std::abs(dragOffset_) / (height() / 5.0), 0.0, 1.0);
        refresh();
        return;
    }
    // The shift is applied after the scale, so the picture moves by as many pixels as the pointer;
    // setTransform then holds it at the edges.
    setTransform(transform_ * QTransform::fromTranslate(delta.x(), delta.y()));
}

void FullScreenImageView::mouseReleaseEvent(QMouseEvent*)
{
    if (!lastPointer_ || closing_)
        return;
    lastPointer_.reset();
    endGesture();
}

void FullScreenImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (closing_)
        return;
    // The release that follows a double click finds no pointer and so starts no endGesture.
    lastPointer_.reset();
    const QPointF tap = event->position();
    const bool zoomIn = transform_.isIdentity();
    // Scale 7 with a shift of -6 times the tap keeps the tapped point in place: for x 100, 700 -
    // 600 = 100. Any existing zoom or pan goes back to the identity instead.
    const QTransform target = zoomIn ? QTransform(7, 0, 0, 7, -6 * tap.x(), -6 * tap.y()) : QTransform();
    scaleAtGestureEnd_ = zoomIn ? 7.0 : 1.0;
    const QTransform from = transform_;
    zoomAnimation_.start(kDoubleTapDuration, easeOut(), [this, from, target](double t) {
        transform_ = lerp(from, target, t);
        refresh();
    });
}

void FullScreenImageView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || closing_) {
        // Without Ctrl the wheel is not used here, and ignoring the event lets Qt offer it to the
        // parent.
        event->ignore();
        return;
    }
    // An exponent makes equal turns cancel out: 120 up multiplies by about 1.197, and 120 down
    // divides by the same.
    zoomAt(event->position(), std::pow(1.0015, event->angleDelta().y()));
    scaleAtGestureEnd_ = transform_.m11();
}

void FullScreenImageView::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the animated way out, like the close button.
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    OverlayRoute::keyPressEvent(event);
}

} // namespace zendor

#include "moc_full_screen_image_view.cpp"
