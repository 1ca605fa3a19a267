/*
 * Turns VerifyParams into a JSON body with toJson and hands it to AuthRepository::verify, through
 * ForwardingUseCase.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/verify_params.h"

namespace zendor::auth {

struct VerifyUseCase final : ForwardingUseCase<&AuthRepository::verify, &VerifyParams::toJson> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::auth
