#pragma once

#include "core/base/widget_clock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zendor::test {

// A WidgetClock that only moves when the test steps it.
class ManualWidgetClock final : public WidgetClock {
public:
    std::unique_ptr<WidgetTimer> startOneShot(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        auto entry = std::make_shared<Entry>(Entry{now_ + delay, std::move(callback), true});
        entries_.push_back(entry);
        return std::make_unique<Handle>(entry);
    }

    std::chrono::milliseconds now() const override { return now_; }

    // Moves time forward, firing due timers in deadline order (a fired callback may start more).
    void advance(std::chrono::milliseconds step)
    {
        const auto target = now_ + step;
        while (true) {
            std::shared_ptr<Entry> next;
            for (const auto& entry : entries_) {
                if (entry->active && entry->deadline <= target && (!next || entry->deadline < next->deadline))
                    next = entry;
            }
            if (!next)
                break;
            // A timer that was overdue (see stall) fires late, at the current time.
            now_ = std::max(now_, next->deadline);
            next->active = false;
            next->callback();
        }
        now_ = target;
        std::erase_if(entries_, [](const auto& entry) { return !entry->active; });
    }

    // Moves time forward without firing anything, as a busy event loop does; the timers that
    // fell due meanwhile fire late, at the next advance.
    void stall(std::chrono::milliseconds step) { now_ += step; }

    int pendingCount() const
    {
        return static_cast<int>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; }));
    }

private:
    struct Entry {
        std::chrono::milliseconds deadline;
        std::function<void()> callback;
        bool active;
    };
    class Handle final : public WidgetTimer {
    public:
        explicit Handle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        ~Handle() override { entry_->active = false; }
        bool isActive() const override { return entry_->active; }

    private:
        std::shared_ptr<Entry> entry_;
    };

    std::chrono::milliseconds now_{0};
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace zendor::test
