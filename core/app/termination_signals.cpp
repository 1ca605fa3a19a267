/*
 * Watches for termination requests from construction until destruction, and emits the signal
 * whenever the watcher calls back.
 */
#include "core/app/termination_signals.h"

#include "core/os/os.h"

namespace zendor {

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    os::watchTermination(this, [this] { emit terminationRequested(); });
}

TerminationSignals::~TerminationSignals()
{
    os::stopWatchingTermination();
}

} // namespace zendor

#include "moc_termination_signals.cpp"
