/*
 * Wraps Qt's event delivery in a catch-all.
 */
#include "core/app/guarded_application.h"

#include "core/base/guarded_zone.h"

namespace zendor {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        forwardToolkitError(std::current_exception());
        // The sender sees an event whose handler threw as not handled.
        return false;
    }
}

} // namespace zendor
