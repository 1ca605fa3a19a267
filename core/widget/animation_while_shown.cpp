/*
 * Ties an animation's state to a widget's visibility with an event filter. Show starts or resumes
 * it and Hide pauses it, so it continues from where it stood.
 */
#include "core/widget/animation_while_shown.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zendor {
namespace {

class AnimationWhileShown final : public QObject {
public:
    AnimationWhileShown(QWidget* widget, QAbstractAnimation* animation) : QObject(widget), animation_(animation)
    {
        widget->installEventFilter(this);
        // A widget already on screen may send no further Show event.
        if (widget->isVisible())
            play();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The animation may be deleted before the widget.
        if (!animation_)
            return false;
        if (event->type() == QEvent::Show)
            play();
        else if (event->type() == QEvent::Hide && animation_->state() == QAbstractAnimation::Running)
            animation_->pause();
        // The event still reaches the widget.
        return false;
    }

private:
    void play()
    {
        if (animation_->state() == QAbstractAnimation::Paused)
            animation_->resume();
        else if (animation_->state() == QAbstractAnimation::Stopped)
            animation_->start();
    }

    QPointer<QAbstractAnimation> animation_;
};

} // namespace

void runWhileShown(QWidget* widget, QAbstractAnimation* animation)
{
    // Owned by the widget, its parent.
    new AnimationWhileShown(widget, animation);
}

} // namespace zendor
