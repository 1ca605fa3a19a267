#pragma once

#include <memory>

namespace zendor {

// The process's one instance of a platform service, installed by the host (AppHost) and
// empty until then; tests install their own.
template <class Service>
std::shared_ptr<Service>& installedServiceSlot()
{
    static std::shared_ptr<Service> service;
    return service;
}

} // namespace zendor
