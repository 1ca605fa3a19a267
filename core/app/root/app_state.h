#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/widget/theme/app_colors.h"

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
