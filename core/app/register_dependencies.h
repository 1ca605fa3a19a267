#pragma once

#include "core/base/service_locator.h"

#include <QCoro/QCoroTask>

namespace zendor {

// The composition root: core's first steps in their order (the app controller, the database,
// the awaited preferences, the HTTP client), core's shared services, then every feature's
// services (core/app/app_modules.h). Fails when the preferences cannot be opened; what was
// registered before that stays.
QCoro::Task<> configureDependencies(ServiceLocator& locator = ServiceLocator::instance());

} // namespace zendor
