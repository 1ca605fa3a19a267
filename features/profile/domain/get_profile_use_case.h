/*
 * Makes the repository's profile load callable as a use case, with nothing added to it.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/profile/api/domain/profile_repository.h"

namespace zendor::profile {

struct GetProfileUseCase final : ForwardingUseCase<&ProfileRepository::getProfile> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::profile
