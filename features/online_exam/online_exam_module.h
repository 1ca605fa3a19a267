/*
 * Declares the call that adds the online exam services to a locator.
 */
#pragma once

namespace zendor {
class ServiceLocator;
}

namespace zendor::online_exam {

void registerServices(ServiceLocator& locator);

} // namespace zendor::online_exam
