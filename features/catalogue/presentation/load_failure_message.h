#pragma once

#include "core/network/app_exception.h"

class QWidget;

namespace zendor {
class AppUtil;
} // namespace zendor

namespace zendor::catalogue {

// A failed load as a snack bar over context: the failure's own message, or a general one for
// a failure without (an answer that could not be read).
void showLoadFailure(QWidget* context, AppUtil& appUtil, const AppExceptionPtr& failure);

} // namespace zendor::catalogue
