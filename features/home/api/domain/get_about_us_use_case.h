/*
 * Gives the repository's about request a type of its own that controllers can depend on. The call
 * and the constructors come from ForwardingUseCase.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/home/api/domain/about_us_repository.h"

namespace zendor::home {

struct GetAboutUsUseCase final : ForwardingUseCase<&AboutUsRepository::getAboutUs> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::home
