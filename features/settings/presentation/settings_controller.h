#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/settings/presentation/settings_choices.h"
#include "features/settings/presentation/settings_state.h"

#include <memory>

namespace zendor {
class AppController;
class AppPreferences;
} // namespace zendor

namespace zendor::settings {

// The settings page's state holder, fresh for each visit. The display choices stay in the
// state until saveQuestionDisplaySettings writes them; the theme is saved and applied at once.
class SettingsController : public Controller<SettingsState> {
public:
    SettingsController(AppPreferences& preferences, std::shared_ptr<AppController> appController);

    void setFontStyle(const QString& label);
    void setFontSize(const QString& label);
    void setImageSize(const QString& label);
    // The theme goes to rootController, the one the application's root listens to; the
    // locator's own only where there is no root.
    void toggleTheme(AppController* rootController = nullptr);
    // Removes the three display preferences, then clears each label in its own state.
    GuardedTask<> resetSettings();
    // Writes only the choices made on this visit.
    void saveQuestionDisplaySettings();

    // What each drop-down shows: the label chosen on this visit, else the stored value's.
    std::optional<QString> shownFontStyle();
    std::optional<QString> shownFontSize();
    std::optional<QString> shownImageSize();

private:
    AppPreferences& preferences_;
    const std::shared_ptr<AppController> appController_;
};

} // namespace zendor::settings
