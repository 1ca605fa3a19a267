#include "core/widget/earlier_input_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zendor {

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
    heldFromBefore_ = QGuiApplication::mouseButtons();
    dropUntilRelease_ = false;
    keysPressedSinceStart_.clear();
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
        drop = aimsAtGuarded(watched) && dropsKey(event);
        break;
    default:
        break;
    }
    if (drop)
        event->accept();
    return drop;
}

bool EarlierInputGuard::dropsMouse(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (heldFromBefore_ != Qt::NoButton) {
        if (event->type() == QEvent::MouseButtonRelease)
            heldFromBefore_ &= mouse->buttons();
        return true;
    }
    if (dropUntilRelease_) {
        if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            dropUntilRelease_ = false;
        return true;
    }
    // Widgets get no press for a double click's second click, only the double click: a press
    // here starts a click of its own.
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
    if (!key->isAutoRepeat())
        keysPressedSinceStart_.remove(key->key());
    return !pressedSinceStart;
}

} // namespace zendor
