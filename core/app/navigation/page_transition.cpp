#include "core/app/navigation/page_transition.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace zendor {
namespace {

// How far below its place the page starts, as a share of its height.
constexpr double kRiseShare = 0.05;

} // namespace

void playPageTransition(QWidget* page, PageTransitionDirection direction, std::function<void()> finished)
{
    const QPoint home = page->pos();
    const int rise = static_cast<int>(page->height() * kRiseShare);
    auto* effect = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(effect);

    auto* animation = new QVariantAnimation(page);
    animation->setDuration(static_cast<int>(kPageTransitionDuration.count()));
    const bool entering = direction == PageTransitionDirection::entering;
    animation->setStartValue(entering ? 0.0 : 1.0);
    animation->setEndValue(entering ? 1.0 : 0.0);
    animation->setEasingCurve(entering ? QEasingCurve::OutCubic : QEasingCurve::InCubic);

    const QPointer<QWidget> guard(page);
    auto apply = [guard, effect, home, rise](const QVariant& value) {
        if (!guard)
            return;
        const double shown = value.toDouble();
        effect->setOpacity(shown);
        guard->move(home.x(), home.y() + static_cast<int>(rise * (1.0 - shown)));
    };
    QObject::connect(animation, &QVariantAnimation::valueChanged, page, apply);
    QObject::connect(animation, &QVariantAnimation::finished, page, [guard, home, finished = std::move(finished)] {
        if (guard) {
            guard->setGraphicsEffect(nullptr);
            guard->move(home);
        }
        if (finished)
            finished();
    });
    apply(animation->startValue());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace zendor
