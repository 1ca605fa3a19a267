/*
 * Turns a Lottie file into a single image that is redrawn whenever the frame or tint changes.
 * load() must succeed before play() or showProgress() has an effect. play() notes the start time
 * and enters step(), which renders the frame due by the clock and arms a one-shot timer for its
 * next call, until the duration has passed. Frames from both paths go through render(), while
 * paintEvent() merely scales the finished image into the widget.
 */
#include "core/widget/lottie_view.h"

#include "core/widget/svg_icon.h"
#include "core/widget/widget_log.h"

#include <rlottie.h>

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zendor {
LottieView::LottieView(QString assetPath, QSize size, WidgetClock& clock, QWidget* parent)
    : QWidget(parent), assetPath_(std::move(assetPath)), size_(size), clock_(clock)
{
    setObjectName(QStringLiteral("lottieView"));
    setAttribute(Qt::WA_TranslucentBackground);
}

// Defined here, where rlottie::Animation is a complete type, as the unique_ptr needs to delete it.
LottieView::~LottieView() = default;

bool LottieView::load()
{
    QFile file(assetResourcePath(assetPath_));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWidget) << "Cannot read the animation" << assetPath_;
        return false;
    }
    // Without the cache: rlottie keys it by the (here empty) name.
    animation_ = rlottie::Animation::loadFromData(file.readAll().toStdString(), std::string(), std::string(), false);
    // Later code counts on at least one frame, since the last index is the total minus 1, and on a
    // positive rate, which step() divides by.
    if (!animation_ || animation_->totalFrame() == 0 || animation_->frameRate() <= 0) {
        animation_.reset();
        qCWarning(lcWidget) << "Not a playable animation:" << assetPath_;
        return false;
    }
    duration_ = std::chrono::milliseconds(std::llround(animation_->duration() * 1000));
    // The first frame is ready before loaded() goes out, so a slot can already show the view.
    render(0);
    emit loaded(duration_);
    return true;
}

void LottieView::play()
{
    if (!animation_)
        return;
    finished_ = false;
    startedAt_ = clock_.now();
    render(0);
    step();
}

void LottieView::showProgress(double progress)
{
    if (!animation_)
        return;
    // Dropping the timer keeps step() from replacing the chosen frame. finished_ stays as it was,
    // and finished() is not emitted.
    frameTimer_.reset();
    const int lastFrame = static_cast<int>(animation_->totalFrame()) - 1;
    // With 61 frames, progress 0.5 gives frame 30; values outside 0 to 1 are clamped.
    render(static_cast<int>(std::lround(std::clamp(progress, 0.0, 1.0) * lastFrame)));
}

void LottieView::setTint(std::optional<QColor> tint)
{
    if (tint == tint_)
        return;
    tint_ = std::move(tint);
    // The tint is painted into the image itself, so changing or removing it needs the frame
    // rendered afresh.
    if (animation_)
        render(frame_);
}

void LottieView::step()
{
    const auto elapsed = clock_.now() - startedAt_;
    const int lastFrame = static_cast<int>(animation_->totalFrame()) - 1;
    if (elapsed >= duration_) {
        render(lastFrame);
        // The state is settled before finished() is emitted, so a slot may call play() again
        // without its new timer being cleared here.
        frameTimer_.reset();
        finished_ = true;
        emit finished();
        return;
    }
    const double frameRate = animation_->frameRate();
    // At 30 frames per second, 500 ms gives frame 15. A late call thus skips frames instead of
    // slowing playback.
    render(std::min(lastFrame, static_cast<int>(elapsed.count() * frameRate / 1000.0)));
    const auto frameInterval = std::chrono::milliseconds(std::max<long long>(1, std::llround(1000.0 / frameRate)));
    // The last wait is cut to the time left, so the end is not delayed by a whole frame interval.
    frameTimer_ = clock_.startOneShot(std::min(frameInterval, duration_ - elapsed), [this] { step(); });
}

void LottieView::render(int frame)
{
    frame_ = frame;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size_ * ratio;
    if (image_.size() != pixels)
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels and a reused one still holds the previous frame.
    image_.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(image_.bits()), static_cast<size_t>(pixels.width()),
                             static_cast<size_t>(pixels.height()), static_cast<size_t>(image_.bytesPerLine()));
    animation_->renderSync(static_cast<size_t>(frame), surface);
    if (tint_) {
        QPainter tinter(&image_);
        // Source-in keeps the drawn alpha and replaces the colour, so soft edges survive.
        tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinter.fillRect(image_.rect(), *tint_);
    }
    image_.setDevicePixelRatio(ratio);
    update();
}

void LottieView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    // A 100 × 50 animation in a 300 × 200 widget is shown at 300 × 150, with 25 above and below.
    const QSizeF shown = QSizeF(size_).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

} // namespace zendor

#include "moc_lottie_view.cpp"
