#pragma once

#include "core/base/widget_clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace zendor {

// Runs the last action given once the calls have paused for the delay.
class Debouncer {
public:
    static constexpr std::chrono::milliseconds searchDelay{1000};
    static constexpr std::chrono::milliseconds shortDelay{300};

    explicit Debouncer(std::chrono::milliseconds delay = searchDelay, WidgetClock& clock = WidgetClock::system());

    void debounce(std::function<void()> action);
    void cancel();
    [[nodiscard]] bool isPending() const;
    [[nodiscard]] std::chrono::milliseconds delay() const { return m_delay; }

private:
    std::chrono::milliseconds m_delay;
    WidgetClock& m_clock;
    std::unique_ptr<WidgetTimer> m_pending;
};

// Each caller keeps its own short debouncer, so an edit in one field never
// cancels a pending edit in another. Returns the action.
template <class Action, class Argument>
Action debounceShort(Debouncer& own, Action action, Argument argument)
{
    own.debounce([action, argument = std::move(argument)] { action(argument); });
    return action;
}

} // namespace zendor
