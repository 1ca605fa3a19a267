#pragma once

#include "core/base/service_locator.h"

#include <memory>
#include <type_traits>

namespace zendor {

// The entries a registered object is constructed from, in constructor order.
// `ServiceLocator` itself stands for the locator (a holder that makes objects per request).
// Dependencies are held by reference, so none may be a factory's (ServiceRegistrationError);
// `std::shared_ptr<T>` hands over the entry itself, for an object that shares it (a remote data
// source keeps its client until an answer is decoded).
template <class... Dependencies>
struct Using {
};

namespace detail {

template <class T>
struct SharedEntry : std::false_type {
};
template <class T>
struct SharedEntry<std::shared_ptr<T>> : std::true_type {
    using Type = T;
};

template <class Dependency>
decltype(auto) resolveDependency(ServiceLocator& locator)
{
    if constexpr (std::is_same_v<Dependency, ServiceLocator>)
        return (locator);
    else if constexpr (SharedEntry<Dependency>::value)
        return locator.get<typename SharedEntry<Dependency>::Type>();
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
