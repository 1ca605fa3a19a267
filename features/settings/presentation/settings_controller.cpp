/*
 * Keeps the choices of a visit as labels and turns them into stored values only on saving. The
 * three tables map both ways: saving goes from label to value, and the shown methods go from the
 * stored value back to a label. Each setter emits a state whose status names the part that
 * changed, which is what the page's listeners filter on. The theme does not wait for saving:
 * toggleTheme() stores it and passes it on to an application controller.
 */
#include "features/settings/presentation/settings_controller.h"

#include "core/app/root/app_controller.h"
#include "core/storage/app_preferences.h"

namespace zendor::settings {

// Built on the first call and kept, so the returned reference stays valid. The family names are
// what the preferences store; the labels are only shown.
const SettingsChoices<QString>& fontFaceChoices()
{
    static const SettingsChoices<QString> choices{{
        {QStringLiteral("دانا"), QStringLiteral("Dana")},
        {QStringLiteral("تاهوما"), QStringLiteral("Tahoma")},
        {QStringLiteral("میترا"), QStringLiteral("Mitra")},
        {QStringLiteral("نازنین"), QStringLiteral("Nazanin")},
    }};
    return choices;
}

// A stored size is matched exactly: 16.0 finds the middle entry, while 15.0 finds none and leaves
// the menu without a selection.
const SettingsChoices<double>& fontSizeChoices()
{
    static const SettingsChoices<double> choices{{
        {QStringLiteral("کوچک"), 13.0},
        {QStringLiteral("متوسط"), 16.0},
        {QStringLiteral("بزرگ"), 22.0},
    }};
    return choices;
}

const SettingsChoices<qint64>& imageSizeChoices()
{
    static const SettingsChoices<qint64> choices{{
        {QStringLiteral("یک برابر"), 1},
        {QStringLiteral("دو برابر"), 2},
        {QStringLiteral("سه برابر"), 3},
        {QStringLiteral("چهار برابر"), 4},
        {QStringLiteral("پنج برابر"), 5},
    }};
    return choices;
}

namespace {

using model::change;

} // namespace

// Only the theme is read at the start. The three labels stay empty, which marks them as untouched,
// so saving right away writes nothing.
SettingsController::SettingsController(AppPreferences& preferences, std::shared_ptr<AppController> appController)
    : Controller<SettingsState>(SettingsState{.themeMode = preferences.appTheme()}),
      preferences_(preferences),
      appController_(std::move(appController))
{
}

// The label is taken unchecked; one that is not in the table is passed over when saving.
void SettingsController::setFontStyle(const QString& label)
{
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::fontStyleChanged),
                                  change(&SettingsState::fontStyle, std::optional<QString>(label))));
}

void SettingsController::setFontSize(const QString& label)
{
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::fontSizeChanged),
                                  change(&SettingsState::fontSize, std::optional<QString>(label))));
}

void SettingsController::setImageSize(const QString& label)
{
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::imageSizeChanged),
                                  change(&SettingsState::imageSize, std::optional<QString>(label))));
}

void SettingsController::toggleTheme(AppController* rootController)
{
    // Every mode other than light leads to light.
    const ThemeMode next = state().themeMode == ThemeMode::light ? ThemeMode::dark : ThemeMode::light;
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::themeChanged),
                                  change(&SettingsState::themeMode, next)));
    preferences_.setAppTheme(next);
    (rootController ? rootController : appController_.get())->changeTheme(next);
}

// The keys go first because the listeners react to the states below by asking for the shown label,
// which falls back to the preferences once the choice is empty. In the other order they would show
// the old stored values again.
GuardedTask<> SettingsController::resetSettings()
{
    namespace key = preference_keys;
    co_await preferences_.removeKey(key::testFontSize);
    co_await preferences_.removeKey(key::testTypeFace);
    co_await preferences_.removeKey(key::testImageSize);
    // Listeners get every state in order, so each list sees its own status without a pause.
    const std::optional<QString> none;
    // A state carries one status, so clearing all three labels in a single state would refresh
    // only one menu.
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::fontStyleChanged),
                                  change(&SettingsState::fontStyle, none)));
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::fontSizeChanged),
                                  change(&SettingsState::fontSize, none)));
    emitState(state().withChanges(change(&SettingsState::status, SettingsStateStatus::imageSizeChanged),
                                  change(&SettingsState::imageSize, none)));
}

// After a reset the labels are empty and the removed keys are not written back, unless the user
// picks again. A font size picked as the last entry is stored as 22.0.
void SettingsController::saveQuestionDisplaySettings()
{
    if (state().imageSize) {
        if (const auto factor = imageSizeChoices().valueOf(*state().imageSize))
            preferences_.setTestImageSize(*factor);
    }
    if (state().fontSize) {
        if (const auto size = fontSizeChoices().valueOf(*state().fontSize))
            preferences_.setTestFontSize(*size);
    }
    if (state().fontStyle) {
        if (const auto family = fontFaceChoices().valueOf(*state().fontStyle))
            preferences_.setTestTypeFace(*family);
    }
}

// Empty when nothing was chosen and the stored family has no entry in the table.
std::optional<QString> SettingsController::shownFontStyle()
{
    return state().fontStyle ? state().fontStyle : fontFaceChoices().labelOf(preferences_.testTypeFace());
}

std::optional<QString> SettingsController::shownFontSize()
{
    return state().fontSize ? state().fontSize : fontSizeChoices().labelOf(preferences_.testFontSize());
}

std::optional<QString> SettingsController::shownImageSize()
{
    return state().imageSize ? state().imageSize : imageSizeChoices().labelOf(preferences_.testImageSize());
}

} // namespace zendor::settings
