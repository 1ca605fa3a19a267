#pragma once

#include <string>

namespace zendor {

// Only web, mail and phone links leave the application; anything else
// (file:, javascript:, custom schemes) could run local programs.
bool isLaunchableUrl(const std::string& url);

} // namespace zendor
