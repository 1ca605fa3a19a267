#pragma once

#include "core/base/state_observer.h"

namespace zendor {

// The application's global observer of every state holder. It deliberately
// keeps the default, empty hooks.
class AppStateObserver final : public StateObserver {};

} // namespace zendor
