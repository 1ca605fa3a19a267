/*
 * Wraps SplashRepository::getForceUpdate as a use case with its own type, constructed through the
 * inherited constructors.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/home/domain/splash_repository.h"

namespace zendor::home {

struct GetForceUpdateUseCase final : ForwardingUseCase<&SplashRepository::getForceUpdate> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::home
