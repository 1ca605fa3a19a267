#pragma once

namespace zendor {
class ServiceLocator;
} // namespace zendor

// The payment sheet's requests and its state holder; the sheet has no route.
namespace zendor::store::payment {

void registerServices(ServiceLocator& locator);

} // namespace zendor::store::payment
