/*
 * Holds timers in a map and fires them only from advance, so delayed work can be tested without
 * real waiting. Starting a timer stores its due time and hands back a handle; destroying the
 * handle cancels the timer, so the caller must keep it, and the source must outlive its handles.
 */
#pragma once

#include "core/utils/timer_source.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace zendor::testing {

// A timer source whose time only moves when the test says so.
class ManualTimerSource final : public TimerSource {
public:
    std::unique_ptr<PendingTimer> startSingleShot(std::chrono::milliseconds delay,
                                                  std::function<void()> action) override
    {
        const std::uint64_t id = m_nextId++;
        m_due.emplace(id, Entry{m_now + delay, std::move(action)});
        return std::make_unique<Handle>(*this, id);
    }

    // Moves time forward, firing every timer that falls due on the way, in order.
    void advance(std::chrono::milliseconds step)
    {
        const std::chrono::milliseconds end = m_now + step;
        while (true) {
            // Timers due at the same time fire in the order they were started.
            auto next = std::min_element(m_due.begin(), m_due.end(), [](const auto& a, const auto& b) {
                return a.second.at < b.second.at || (a.second.at == b.second.at && a.first < b.first);
            });
            if (next == m_due.end() || next->second.at > end)
                break;
            m_now = next->second.at;
            // Taken out before the call, as the action may start timers or drop its own handle.
            // From 0, advance(100) fires a timer due at 40 and also a 50 ms one started by it, at
            // 90.
            const std::function<void()> action = std::move(next->second.action);
            m_due.erase(next);
            action();
        }
        m_now = end;
    }

    [[nodiscard]] std::chrono::milliseconds now() const { return m_now; }
    [[nodiscard]] std::size_t pendingCount() const { return m_due.size(); }

private:
    struct Entry {
        std::chrono::milliseconds at;
        std::function<void()> action;
    };

    class Handle final : public PendingTimer {
    public:
        Handle(ManualTimerSource& source, std::uint64_t id) : m_source(source), m_id(id) {}
        // Does nothing if the timer has already fired.
        ~Handle() override { m_source.m_due.erase(m_id); }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

    private:
        ManualTimerSource& m_source;
        std::uint64_t m_id;
    };

    std::chrono::milliseconds m_now{0};
    std::uint64_t m_nextId = 0;
    std::map<std::uint64_t, Entry> m_due;
};

} // namespace zendor::testing
