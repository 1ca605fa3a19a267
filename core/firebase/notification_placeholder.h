#pragma once

#include <QString>

namespace zendor {

// The built-in picture a notification shows in place of an image that could not be fetched.
const QString& notificationPlaceholderBase64();

} // namespace zendor
