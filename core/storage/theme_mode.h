#pragma once

namespace zendor {

// The application's two themes; stored by name, "light" or "dark".
enum class ThemeMode { light, dark };

} // namespace zendor
