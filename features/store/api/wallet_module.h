#pragma once

namespace zendor {
class ServiceLocator;
}

// The wallet: its requests, the device's copy and the charge sheet (which has no route).
namespace zendor::wallet {

void registerServices(ServiceLocator& locator);

} // namespace zendor::wallet
