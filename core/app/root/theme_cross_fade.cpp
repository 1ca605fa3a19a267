/*
 * Covers a widget with a picture of its former look and lowers the picture's opacity from 1 to 0.
 * The animation drives repaints through opacity_, and its end schedules the overlay's deletion.
 */
#include "core/app/root/theme_cross_fade.h"

#include <QPainter>
#include <QVariantAnimation>

namespace zendor {

ThemeCrossFade* ThemeCrossFade::start(QWidget* covered)
{
    // The picture is taken before the overlay exists, so it cannot contain the overlay.
    return new ThemeCrossFade(covered, covered->grab());
}

ThemeCrossFade::ThemeCrossFade(QWidget* covered, QPixmap before)
    : QWidget(covered), before_(std::move(before)), animation_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("themeCrossFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(covered->rect());
    animation_->setDuration(static_cast<int>(kDuration.count()));
    animation_->setEasingCurve(QEasingCurve::Linear);
    animation_->setStartValue(1.0);
    animation_->setEndValue(0.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toDouble();
        // With the linear curve, opacity is 0.5 after 100 of the 200 ms.
        update();
    });
    connect(animation_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    show();
    raise();
    animation_->start();
}

void ThemeCrossFade::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.drawPixmap(rect(), before_);
}

} // namespace zendor

#include "moc_theme_cross_fade.cpp"
