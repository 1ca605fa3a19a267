/*
 * Splits one ProfileUpdate into the arguments of updateProfile: the profile first, then the
 * fields, as that method takes them.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/profile/api/domain/profile_repository.h"

namespace zendor::profile {

struct UpdateProfileUseCase final
    : ForwardingUseCase<&ProfileRepository::updateProfile, &ProfileUpdate::profile, &ProfileUpdate::fields> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::profile
