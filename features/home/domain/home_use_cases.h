/*
 * Gives the banner request and the suggested-packages request of HomeRepository a use-case type
 * each, so that they can be injected separately.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/home/domain/home_repository.h"

namespace zendor::home {

struct GetBannersUseCase final : ForwardingUseCase<&HomeRepository::getBanners> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetSuggestedPackagesUseCase final : ForwardingUseCase<&HomeRepository::getSuggestedPackages> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::home
