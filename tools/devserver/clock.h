#pragma once

#include <chrono>
#include <functional>

namespace zendor::devserver {

// Injected so tests can step time past token and code lifetimes.
using Clock = std::function<std::chrono::steady_clock::time_point()>;

inline Clock systemClock()
{
    return [] { return std::chrono::steady_clock::now(); };
}

} // namespace zendor::devserver
