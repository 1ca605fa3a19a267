#pragma once

// The longest the event loop went without turning, while the meter lives: a 10 ms timer
// records the largest gap between its ticks.
//
//   LoopStallMeter meter;
//   awaitTask(client->sendRequest(...));
//   EXPECT_LT(meter.longest(), 100ms);

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace zendor::test {

class LoopStallMeter {
public:
    LoopStallMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(tick);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { record(); });
        clock_.start();
        timer_.start();
    }

    // The largest gap between two ticks, the time since the last one included, less the
    // tick's own period.
    std::chrono::milliseconds longest()
    {
        record();
        return std::max(longest_ - tick, std::chrono::milliseconds(0));
    }

private:
    static constexpr std::chrono::milliseconds tick{10};

    void record() { longest_ = std::max(longest_, std::chrono::milliseconds(clock_.restart())); }

    QTimer timer_;
    QElapsedTimer clock_;
    std::chrono::milliseconds longest_{0};
};

} // namespace zendor::test
