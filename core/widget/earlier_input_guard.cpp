/*
 * Application-wide event filters decide which of the user's mouse and key events began before
 * start() and swallow those aimed at the guarded widget or its descendants. LastPress runs from
 * application start-up and keeps the time of the latest press; start() copies that time and the
 * buttons held, and clears what an earlier run left. eventFilter() then asks dropsMouse() or
 * dropsKey(), which also update this state as they answer. stop(), which the destructor calls too,
 * takes the filter off again.
 */
#include "core/widget/earlier_input_guard.h"

#include "core/base/application_owned.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace zendor {
namespace {

// The time of the user's last press anywhere, watched from the application's start; installed
// first, it hears each press after the guards do.
class LastPress : public QObject {
public:
    static LastPress& instance()
    {
        return ApplicationOwned<LastPress>::get([] { return std::make_unique<LastPress>(); });
    }

    LastPress() { QCoreApplication::instance()->installEventFilter(this); }

    std::optional<quint64> at() const { return at_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter hears a press before its receiver does, so a widget opened by that press
        // already finds its time here when start() asks.
        if (event->type() == QEvent::MouseButtonPress && event->spontaneous())
            at_ = static_cast<QMouseEvent*>(event)->timestamp();
        return false;
    }

private:
    std::optional<quint64> at_;
};

void watchFromTheStart()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        LastPress::instance();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFromTheStart)

EarlierInputGuard::EarlierInputGuard(QWidget& guarded) : guarded_(guarded)
{
}

EarlierInputGuard::~EarlierInputGuard()
{
    stop();
}

void EarlierInputGuard::start()
{
    pressSinceStart_ = false;
    pressBeforeStart_ = LastPress::instance().at();
    heldFromBefore_ = QGuiApplication::mouseButtons();
    dropUntilRelease_ = false;
    keysPressedSinceStart_.clear();
    // A repeated start() resets the state but leaves the installed filter as it is.
    if (!watching_ && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    watching_ = true;
}

void EarlierInputGuard::stop()
{
    if (watching_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    watching_ = false;
}

bool EarlierInputGuard::aimsAtGuarded(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == &guarded_ || guarded_.isAncestorOf(widget));
}

bool EarlierInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Events the program sends itself carry no user's timing.
    if (!event->spontaneous())
        return false;
    bool drop = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A window hears every press before its widgets, the second press of a double click
        // included, which its widgets never get.
        if (watched->isWidgetType())
            drop = dropsMouse(event) && aimsAtGuarded(watched);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Unlike the mouse test above, the target is checked first, so only keys that reach the
        // guarded widget enter the set of pressed keys.
        drop = aimsAtGuarded(watched) && dropsKey(event);
        break;
    default:
        break;
    }
    // The toolkit offers an ignored mouse or key event to the parent widget even after a filter
    // returns true; accepting it ends that.
    if (drop)
        event->accept();
    return drop;
}

bool EarlierInputGuard::dropsMouse(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (heldFromBefore_ != Qt::NoButton) {
        // buttons() no longer holds the button just released, so the mask only shrinks: with left
        // and right held, releasing left leaves right, and dropping goes on until that is up too.
        if (event->type() == QEvent::MouseButtonRelease)
            heldFromBefore_ &= mouse->buttons();
        return true;
    }
    if (dropUntilRelease_) {
        if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            dropUntilRelease_ = false;
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && !pressSinceStart_ && pressBeforeStart_) {
        const quint64 at = mouse->timestamp();
        const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // The first test keeps the unsigned difference from wrapping. With an interval of 400, a
        // press at 1300 after one at 1000 is dropped (300 < 400), while one at 1400 passes.
        if (at >= *pressBeforeStart_ && at - *pressBeforeStart_ < interval) {
            dropUntilRelease_ = true;
            return true;
        }
    }
    // Any other press starts a click of its own.
    if (event->type() == QEvent::MouseButtonPress)
        pressSinceStart_ = true;
    if (event->type() == QEvent::MouseButtonDblClick && !pressSinceStart_) {
        dropUntilRelease_ = true;
        return true;
    }
    return false;
}

bool EarlierInputGuard::dropsKey(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool pressedSinceStart = keysPressedSinceStart_.contains(key->key());
    if (event->type() == QEvent::KeyPress) {
        if (key->isAutoRepeat())
            return !pressedSinceStart;
        keysPressedSinceStart_.insert(key->key());
        return false;
    }
    // The answer was read before this removal, so the release of a key pressed since the start
    // still passes.
    if (!key->isAutoRepeat())
        keysPressedSinceStart_.remove(key->key());
    return !pressedSinceStart;
}

} // namespace zendor
