#pragma once

#include <any>
#include <exception>
#include <memory>

namespace zendor {

class StateHolderBase;

// Hooks every state holder reports to. The defaults do nothing; the
// application installs one observer for all holders at start-up.
class StateObserver {
public:
    virtual ~StateObserver() = default;

    virtual void onCreate(const StateHolderBase&) {}
    // `event` holds the event-driven holder's event case by value.
    virtual void onEvent(const StateHolderBase&, const std::any& /*event*/) {}
    // `current` and `next` hold the holder's state type by value.
    virtual void onChange(const StateHolderBase&, const std::any& /*current*/, const std::any& /*next*/) {}
    virtual void onError(const StateHolderBase&, const std::exception_ptr&) {}
    virtual void onClose(const StateHolderBase&) {}
};

} // namespace zendor
