/*
 * Turns Qt's application state signal into one observer call per change. The application object
 * must exist before an ApplicationLifecycle is built, since the constructor connects to it, and
 * the connection ends with this object.
 */
#include "features/online_exam/presentation/application_lifecycle.h"

#include <QGuiApplication>

namespace zendor::online_exam {

ApplicationLifecycle::ApplicationLifecycle(Observer observer, QObject* parent)
    : QObject(parent), observer_(std::move(observer))
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { onStateChanged(state); });
}

void ApplicationLifecycle::onStateChanged(Qt::ApplicationState state)
{
    // The four cases cover Qt's states. The observer is called unchecked, so it must not be empty.
    switch (state) {
    case Qt::ApplicationActive:
        observer_(LifecycleChange::resumed);
        break;
    case Qt::ApplicationSuspended:
        observer_(LifecycleChange::paused);
        break;
    case Qt::ApplicationInactive:
        observer_(LifecycleChange::inactive);
        break;
    case Qt::ApplicationHidden:
        observer_(LifecycleChange::hidden);
        break;
    }
}

} // namespace zendor::online_exam

#include "moc_application_lifecycle.cpp"
