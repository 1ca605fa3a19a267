/*
 * Draws a spinning arc whose position and length both derive from one looping animation value. The
 * animation runs from 0 to 1 and requests a repaint on each change; painting reads the current
 * value and turns it into angles, so no other animation state is kept.
 */
#include "core/widget/loading_indicator.h"

#include "core/widget/animation_while_shown.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zendor {

LoadingIndicator::LoadingIndicator(std::optional<double> width, std::optional<double> height, QWidget* parent)
    : QWidget(parent), width_(width), height_(height), spin_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("loadingIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A fixed size needs both dimensions; one alone merely feeds sizeHint(), and the widget
    // expands.
    if (width_ && height_)
        setFixedSize(qRound(*width_), qRound(*height_));
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    spin_->setStartValue(0.0);
    spin_->setEndValue(1.0);
    spin_->setDuration(1400);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    runWhileShown(this, spin_);
}

QSize LoadingIndicator::sizeHint() const
{
    return {qRound(width_.value_or(36)), qRound(height_.value_or(36))};
}

void LoadingIndicator::paintEvent(QPaintEvent*)
{
    const QColor color = appThemeOf(this).colors().indicator;
    const double phase = spin_->currentValue().toDouble();
    // The toolkit's indeterminate look: a sweeping arc that grows and shrinks while it turns.
    const double side = std::min(width(), height()) - kStrokeWidth;
    // The side is one stroke width short of the box, as half the stroke falls outside the circle.
    QRectF circle(0, 0, side, side);
    circle.moveCenter(QRectF(rect()).center());
    // The sweep is 30 degrees at phase 0, 270 at 0.5 and 30 again at 1, so the loop joins
    // smoothly.
    const double sweep = 30 + 240 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
    // Two whole turns per loop bring the start angle back to where it began; negative angles run
    // clockwise.
    const double start = -phase * 720;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kStrokeWidth, Qt::SolidLine, Qt::FlatCap));
    // drawArc() counts in sixteenths of a degree.
    painter.drawArc(circle, qRound(start * 16), qRound(-sweep * 16));
}

} // namespace zendor

#include "moc_loading_indicator.cpp"
