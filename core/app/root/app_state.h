#pragma once

#include "core/app/model/enum.h"
#include "core/app/model/record.h"
#include "core/app/theme/app_colors.h"

#include <QLocale>

#include <optional>

namespace zendor {

enum class AppStateStatus { initial };
ZENDOR_ENUM(AppStateStatus, initial)

// The application-wide state: the chosen theme mode (none while the stored one applies).
struct AppState {
    AppStateStatus status = AppStateStatus::initial;
    std::optional<ThemeMode> theme;
    std::optional<QLocale> locale;
    ZENDOR_RECORD(AppState, status, theme, locale)
};

} // namespace zendor
