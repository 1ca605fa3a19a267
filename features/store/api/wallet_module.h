#pragma once

namespace zendor {
class ServiceLocator;
}

// The wallet: its requests, the device's copy and the charge sheet (which has no route).
namespace zendor::store::wallet {

void registerServices(ServiceLocator& locator);

} // namespace zendor::store::wallet
