#pragma once

#include "core/app/service_locator.h"

#include <QCoro/QCoroTask>

namespace zendor {

// The composition root: fills the locator with every registered service in
// one fixed order. Fails when the preferences cannot be opened; what was
// registered before that stays.
QCoro::Task<> configureDependencies(ServiceLocator& locator = ServiceLocator::instance());

} // namespace zendor
