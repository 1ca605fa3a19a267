#pragma once

#include "core/app/root/app_state.h"
#include "core/base/state_holder.h"

namespace zendor {

// The root's state holder; the settings page changes the theme through it.
class AppController : public Controller<AppState> {
public:
    AppController() : Controller<AppState>(AppState{}) {}

    void changeTheme(ThemeMode mode) { emitState(AppState{.status = AppStateStatus::initial, .theme = mode}); }
};

} // namespace zendor
