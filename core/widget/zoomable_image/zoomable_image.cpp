/*
 * Turns touch pinches, trackpad zooms and Ctrl + wheel into one pinch over a child widget, and a
 * click, Enter or Space into the full-screen view. The input forms meet in beginPinch, updatePinch
 * and endPinch. A window-sized overlay lives from the start of the pinch until the return
 * animation ends, and its existence is what counts as pinching. The scale is kept in the widget:
 * showScale stores it and schedules a repaint, and the overlay reads it back while painting.
 */
#include "core/widget/zoomable_image/zoomable_image.h"

#include "core/widget/image/app_image.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/zoomable_image/full_screen_image_view.h"

#include <QApplication>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zendor {

// Drawn over the whole window while a pinch runs: the darkening backdrop and the picture,
// scaled about the focal point from where it stands in the page.
class PinchOverlay : public QWidget {
public:
    // The overlay is a child of the window rather than of the image, so layouts and scroll areas
    // around the image don't clip it.
    PinchOverlay(ZoomableImage* image, QImage picture, QWidget* window)
        : QWidget(window), image_(image), picture_(std::move(picture))
    {
        setObjectName(QStringLiteral("pinchOverlay"));
        // Mouse and wheel events pass through to the widgets beneath, so further Ctrl + wheel
        // steps still reach the image.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        // Measured once, after setGeometry because mapFromGlobal depends on the overlay's own
        // position. The picture keeps this place for the whole pinch, even if the page beneath
        // moves.
        place_ = QRectF(QPointF(mapFromGlobal(image->mapToGlobal(QPoint(0, 0)))), QSizeF(image->size()));
        // A child added to a window that is already visible stays hidden until it is shown.
        show();
        raise();
    }

    QRectF place() const { return place_; }
    void setFocal(const QPointF& focal) { focal_ = focal; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!image_)
            return;
        QPainter painter(this);
        QColor black(Qt::black);
        black.setAlphaF(image_->backdropOpacity());
        painter.fillRect(rect(), black);
        const double scale = image_->displayedScale();
        // focal_ is relative to the image, the painter works in overlay coordinates.
        const QPointF focal = place_.topLeft() + focal_;
        // Moving the focal point to the origin, scaling and moving back keeps that point still.
        // With the focal point at x = 100 and scale 2, a point at x = 130 is drawn at 160.
        painter.translate(focal);
        painter.scale(scale, scale);
        painter.translate(-focal);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place_, picture_);
    }

private:
    QPointF focal_;
    QPointer<ZoomableImage> image_;
    QImage picture_;
    QRectF place_;
};

ZoomableImage::ImageSource ZoomableImage::imageSourceOf(const AppImage* image)
{
    // The source may outlive the image widget. It then yields a null picture, which beginPinch
    // replaces with a grab of the child and openFullScreen answers by not opening.
    return [image = QPointer<const AppImage>(image)] { return image ? image->fullSizeImage() : QImage(); };
}

ZoomableImage::ZoomableImage(QWidget* child, ImageSource source, ZoomableImageOptions options, QWidget* parent,
                             WidgetClock& clock)
    : QWidget(parent),
      child_(child),
      source_(std::move(source)),
      options_(std::move(options)),
      clock_(clock),
      returnAnimation_(clock)
{
    setObjectName(QStringLiteral("zoomableImage"));
    setAccessibleName(QStringLiteral("تصویر، برای بزرگ‌نمایی کلیک کنید"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(child);
}

ZoomableImage::~ZoomableImage()
{
    // The animation's callbacks use this object, and the overlay belongs to the window, so neither
    // would end with the widget by itself.
    returnAnimation_.stop();
    removeOverlay();
}

bool ZoomableImage::isPinching() const
{
    return !overlay_.isNull();
}

double ZoomableImage::backdropOpacity() const
{
    // Scale 4 gives 0.5 and scale 7 gives 1. The divisor is fixed and doesn't follow maxScale:
    // with a maxScale of 4 the backdrop stops at half.
    return std::clamp((displayedScale_ - 1.0) / 6.0, 0.0, 1.0);
}

void ZoomableImage::beginPinch(const QPointF& focal)
{
    // A new pinch while the last one springs back starts over.
    returnAnimation_.stop();
    removeOverlay();
    QImage picture = source_ ? source_() : QImage();
    // Without a loaded picture the pinch still works, on a snapshot of the child as it looks now.
    if (picture.isNull())
        picture = child_->grab().toImage();
    overlay_ = new PinchOverlay(this, std::move(picture), window());
    overlay_->setFocal(focal);
    focal_ = focal;
    showScale(1.0);
}

void ZoomableImage::updatePinch(double scale)
{
    // Updates without a running pinch are dropped, so a late one can't bring the overlay back.
    if (!overlay_)
        return;
    showScale(scale);
}

void ZoomableImage::endPinch()
{
    // A second end during the return must not restart the animation; the wheel timer may fire
    // after another input form has ended the pinch.
    if (!overlay_ || returnAnimation_.isRunning())
        return;
    // Copied because showScale overwrites displayedScale_ at each step. From 3, t = 0.5 shows 2
    // and t = 1 shows 1.
    const double from = displayedScale_;
    returnAnimation_.start(
        kReturnDuration, ClockAnimation::easeInOut(), [this, from](double t) { showScale(from + (1.0 - from) * t); },
        [this] { removeOverlay(); });
}

void ZoomableImage::showScale(double scale)
{
    // std::clamp requires minScale not to exceed maxScale.
    displayedScale_ = std::clamp(scale, options_.minScale, options_.maxScale);
    if (overlay_)
        overlay_->update();
}

void ZoomableImage::removeOverlay()
{
    // Deleted at once rather than later, so isPinching is false when this returns. Deleting null
    // is harmless.
    delete overlay_.data();
    overlay_ = nullptr;
    displayedScale_ = 1.0;
}

FullScreenImageView* ZoomableImage::openFullScreen()
{
    QImage picture = source_ ? source_() : QImage();
    if (picture.isNull())
        return nullptr; // nothing loaded yet: the picture's own view shows why
    return FullScreenImageView::open(this, std::move(picture),
                                     {.heroTag = options_.heroTag,
                                      .minScale = options_.fullScreenMinScale,
                                      .maxScale = options_.fullScreenMaxScale,
                                      .origin = this},
                                     clock_);
}

bool ZoomableImage::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Gesture:
        if (auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture))) {
            // The gesture reports its centre in screen coordinates.
            if (pinch->state() == Qt::GestureStarted)
                beginPinch(mapFromGlobal(pinch->centerPoint()));
            // The total factor counts from the start of the gesture, so it is the scale itself and
            // isn't multiplied up.
            updatePinch(pinch->totalScaleFactor());
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                endPinch();
            return true;
        }
        break;
    case QEvent::NativeGesture: {
        auto* native = static_cast<QNativeGestureEvent*>(event);
        if (native->gestureType() == Qt::BeginNativeGesture) {
            beginPinch(native->position());
        } else if (native->gestureType() == Qt::ZoomNativeGesture) {
            // A zoom may arrive without a begin event.
            if (!overlay_)
                beginPinch(native->position());
            // Each value is a relative change: 0.1 at scale 2 gives 2.2. Building on the clamped
            // scale lets a reversal at the limit show at once.
            updatePinch(displayedScale_ * (1.0 + native->value()));
        } else if (native->gestureType() == Qt::EndNativeGesture) {
            endPinch();
        }
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openFullScreen();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void ZoomableImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position();
}

void ZoomableImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A click opens the full-screen view; a drag does nothing inline.
    const bool click =
        pressedAt_ && (event->position() - *pressedAt_).manhattanLength() < QApplication::startDragDistance();
    pressedAt_.reset();
    if (click)
        openFullScreen();
}

void ZoomableImage::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Left to the parent, so a plain wheel still scrolls the page.
        event->ignore();
        return;
    }
    if (!overlay_ || returnAnimation_.isRunning()) {
        beginPinch(event->position());
        wheelScale_ = 1.0;
    }
    // One usual notch of 120 multiplies the scale by about 1.197, two by about 1.43. The stored
    // value is clamped too, so steps beyond the limit don't pile up.
    wheelScale_ =
        std::clamp(wheelScale_ * std::pow(1.0015, event->angleDelta().y()), options_.minScale, options_.maxScale);
    updatePinch(wheelScale_);
    // Each step puts a new timer in place of the previous one, which moves the end of the pinch
    // back.
    wheelEnd_ = clock_.startOneShot(kWheelPinchEnd, [this] { endPinch(); });
}

} // namespace zendor

#include "moc_zoomable_image.cpp"
