#include "core/utils/debouncer.h"

namespace zendor {

Debouncer::Debouncer(std::chrono::milliseconds delay, WidgetClock& clock) : m_delay(delay), m_clock(clock)
{
}

void Debouncer::debounce(std::function<void()> action)
{
    m_pending.reset();
    m_pending = m_clock.startOneShot(m_delay, [this, action = std::move(action)] {
        // Copied first: releasing the timer releases this closure, and the
        // action may debounce again.
        const std::function<void()> run = action;
        m_pending.reset();
        run();
    });
}

void Debouncer::cancel()
{
    m_pending.reset();
}

bool Debouncer::isPending() const
{
    return m_pending != nullptr;
}

} // namespace zendor
