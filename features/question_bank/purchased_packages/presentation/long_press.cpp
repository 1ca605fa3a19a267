/*
 * A filter on the target widget starts a one-shot timer at a left press and drops it at the
 * release or when the pointer leaves. If the timer runs out first, the callback fires and the
 * coming release is consumed.
 */
#include "features/question_bank/purchased_packages/presentation/long_press.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zendor::question_bank {

LongPress::LongPress(QWidget* target, std::function<void()> onLongPress, WidgetClock& clock)
    : QObject(target), onLongPress_(std::move(onLongPress)), clock_(clock)
{
    target->installEventFilter(this);
}

void LongPress::fire()
{
    hold_.reset();
    // Set before the callback runs, so a release that arrives during it, say in a dialog's nested
    // event loop, is already swallowed.
    fired_ = true;
    if (onLongPress_)
        onLongPress_();
}

bool LongPress::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        fired_ = false;
        if (press->button() == Qt::RightButton) {
            fire();
            return true;
        }
        if (press->button() == Qt::LeftButton)
            hold_ = clock_.startOneShot(kHoldTime, [this] { fire(); });
        break;
    }
    case QEvent::MouseButtonRelease:
        hold_.reset();
        if (fired_) {
            fired_ = false;
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
            fire();
            // A key press has no mouse release to swallow, so the flag goes back at once.
            fired_ = false;
            return true;
        }
        break;
    case QEvent::Leave:
        hold_.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zendor::question_bank

#include "moc_long_press.cpp"
