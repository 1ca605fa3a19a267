#pragma once

#include "core/base/service_locator.h"

#include <memory>

namespace zendor {

// The entries a registered object is constructed from, in constructor order.
// `ServiceLocator` itself stands for the locator (remote data sources look the client up).
// Dependencies are held by reference, so none may be a factory's (ServiceRegistrationError).
template <class... Dependencies>
struct Using {
};

namespace detail {

template <class Dependency>
decltype(auto) resolveDependency(ServiceLocator& locator)
{
    if constexpr (std::is_same_v<Dependency, ServiceLocator>)
        return (locator);
    else
        return locator.getShared<Dependency>();
}

template <class Impl, class... Dependencies>
std::shared_ptr<Impl> construct(ServiceLocator& locator)
{
    return std::make_shared<Impl>(resolveDependency<Dependencies>(locator)...);
}

} // namespace detail

// The usual row of a module: `Impl` (the service itself by default) built from its
// dependencies' entries, registered under `Service`.
template <class Service, class Impl = Service, class... Dependencies>
void registerLazySingleton(ServiceLocator& locator, Using<Dependencies...> = {})
{
    locator.registerLazySingleton<Service>(&detail::construct<Impl, Dependencies...>);
}

template <class Service, class Impl = Service, class... Dependencies>
void registerFactory(ServiceLocator& locator, Using<Dependencies...> = {})
{
    locator.registerFactory<Service>(&detail::construct<Impl, Dependencies...>);
}

} // namespace zendor
