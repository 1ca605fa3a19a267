#pragma once

#include "core/base/widget_clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace zendor::store {

// What a closed sheet still holds (its controllers, its buffers) is let go a moment later,
// so an answer or animation under way does not meet freed objects.
inline constexpr std::chrono::milliseconds kSheetReleaseDelay{800};

// Keeps `held` for `delay`, then runs `release` and lets go of it. Owns itself.
void releaseLater(std::shared_ptr<void> held, std::function<void()> release, WidgetClock& clock,
                  std::chrono::milliseconds delay = kSheetReleaseDelay);

} // namespace zendor::store
