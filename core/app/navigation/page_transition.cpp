#include "core/app/navigation/page_transition.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace zendor {
namespace {

// How far below its place the page starts, as a share of its height.
constexpr double kRiseShare = 0.05;

// The one transition a page plays at a time. A newer one takes over its effect, its home
// position and its current opacity, so Qt never deletes an effect an animation still writes.
class PageTransition final : public QVariantAnimation {
    Q_OBJECT
public:
    PageTransition(QWidget* page, QGraphicsOpacityEffect* effect, QPoint home, std::function<void()> finished)
        : QVariantAnimation(page), page_(page), effect_(effect), home_(home), finished_(std::move(finished))
    {
        connect(this, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { apply(value); });
        connect(this, &QAbstractAnimation::finished, this, [this] { settle(); });
    }

    static PageTransition* runningOn(const QWidget* page)
    {
        return page->findChild<PageTransition*>(QString(), Qt::FindDirectChildrenOnly);
    }

    QGraphicsOpacityEffect* effect() const { return effect_; }
    QPoint home() const { return home_; }
    double shown() const { return currentValue().toDouble(); }

    void apply(const QVariant& value)
    {
        const double shown = value.toDouble();
        if (effect_)
            effect_->setOpacity(shown);
        page_->move(home_.x(), home_.y() + static_cast<int>(page_->height() * kRiseShare * (1.0 - shown)));
    }

    // Another transition takes the page over: this one stops where it is and tells its owner.
    void handOver()
    {
        effect_ = nullptr;
        release();
    }

    // Jumps to the end state at once, as if the animation had run out.
    void settle()
    {
        if (effect_ && page_->graphicsEffect() == effect_)
            page_->setGraphicsEffect(nullptr);
        page_->move(home_);
        release();
    }

private:
    void release()
    {
        // Detach first: the owner's callback may start a new transition on this page.
        setParent(nullptr);
        disconnect(this, nullptr, this, nullptr);
        stop();
        deleteLater();
        if (auto finished = std::exchange(finished_, {}))
            finished();
    }

    QWidget* page_;
    QPointer<QGraphicsOpacityEffect> effect_;
    QPoint home_;
    std::function<void()> finished_;
};

} // namespace

void playPageTransition(QWidget* page, PageTransitionDirection direction, std::function<void()> finished)
{
    const bool entering = direction == PageTransitionDirection::entering;
    QPoint home = page->pos();
    double from = entering ? 0.0 : 1.0;
    QGraphicsOpacityEffect* effect = nullptr;
    if (PageTransition* previous = PageTransition::runningOn(page)) {
        home = previous->home();
        from = previous->shown();
        effect = previous->effect();
        previous->handOver();
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(effect);
    }

    auto* transition = new PageTransition(page, effect, home, std::move(finished));
    transition->setDuration(static_cast<int>(kPageTransitionDuration.count()));
    transition->setStartValue(from);
    transition->setEndValue(entering ? 1.0 : 0.0);
    transition->setEasingCurve(entering ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    transition->apply(from);
    transition->start();
}

void finishPageTransition(QWidget* page)
{
    if (PageTransition* running = PageTransition::runningOn(page))
        running->settle();
}

} // namespace zendor

#include "page_transition.moc"
