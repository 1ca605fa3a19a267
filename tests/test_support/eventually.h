#pragma once

// Waiting in tests: for a condition with a generous deadline, or for the queued work to run;
// never for a fixed time.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTest>

#include <chrono>
#include <memory>

namespace zendor::test {

// Processes events until condition holds; false after the time-out. The default is long: the
// sanitized suites run side by side, on machines of two cores too, and a deadline costs only
// a failing test its time.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

// Runs the events and queued calls posted so far and those they post in turn, `rounds` deep.
// Timers, other threads and the network are not waited for.
inline void runPostedEvents(int rounds = 10)
{
    for (int round = 0; round < rounds; ++round) {
        // Posted events run in order: the marker runs after everything posted before it.
        const auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        while (!*reached && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace zendor::test
