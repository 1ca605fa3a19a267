#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/widget/theme/app_colors.h"

#include <QString>

#include <optional>

namespace zendor::settings {

// Which part of the settings page the last change concerns; each part follows only its own.
enum class SettingsStateStatus { initial, themeChanged, fontStyleChanged, fontSizeChanged, imageSizeChanged };
ZENDOR_ENUM(SettingsStateStatus, initial, themeChanged, fontStyleChanged, fontSizeChanged, imageSizeChanged)

// The labels chosen on this visit (none: not touched, the stored value shows) and the theme shown.
struct SettingsState {
    SettingsStateStatus status = SettingsStateStatus::initial;
    std::optional<QString> fontStyle;
    std::optional<QString> fontSize;
    std::optional<QString> imageSize;
    ThemeMode themeMode = ThemeMode::light;
    ZENDOR_RECORD(SettingsState, status, fontStyle, fontSize, imageSize, themeMode)
};

} // namespace zendor::settings
