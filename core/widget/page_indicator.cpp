/*
 * Paints a bar whose width and colour both come from one number, progress_. setActive runs an
 * animation towards 0 or 1, and each value it reports is stored, resizes the widget and repaints
 * it.
 */
#include "core/widget/page_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zendor {

PageIndicator::PageIndicator(bool active, double height, QWidget* parent)
    : QWidget(parent),
      active_(active),
      height_(height),
      progress_(active ? 1.0 : 0.0),
      change_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("pageIndicator"));
    setFixedSize(sizeHint());
    change_->setDuration(kDurationMs);
    connect(change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        setFixedSize(sizeHint());
        update();
    });
}

void PageIndicator::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    change_->stop();
    // Starts from where the bar stands, so a change reversed half way turns back without a jump;
    // it still takes the full duration.
    change_->setStartValue(progress_);
    change_->setEndValue(active ? 1.0 : 0.0);
    change_->start();
}

double PageIndicator::barWidth() const
{
    return kInactiveWidth + (kActiveWidth - kInactiveWidth) * progress_;
}

QColor PageIndicator::barColor() const
{
    // Alpha is mixed like the colours: half way between 128 and 255 it is 191.5, rounded to 192.
    const auto mix = [this](int from, int to) { return qRound(from + (to - from) * progress_); };
    return QColor(mix(kInactiveColor.red(), kActiveColor.red()), mix(kInactiveColor.green(), kActiveColor.green()),
                  mix(kInactiveColor.blue(), kActiveColor.blue()), mix(kInactiveColor.alpha(), kActiveColor.alpha()));
}

QSize PageIndicator::sizeHint() const
{
    // Rounded up so that a fractional bar is not clipped: at progress 0.25 it is 13.5 wide and the
    // widget 14 + 5 = 19.
    return {qCeil(barWidth()) + kGap, qCeil(height_)};
}

void PageIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColor());
    // The gap comes after the bar: on its left in right to left.
    const double x = layoutDirection() == Qt::RightToLeft ? kGap : 0;
    painter.drawRoundedRect(QRectF(x, 0, barWidth(), height_), kRadius, kRadius);
}

} // namespace zendor

#include "moc_page_indicator.cpp"
