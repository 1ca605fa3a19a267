/*
 * Joins a parameter to its repository call: LoginParams::mobile goes to AuthRepository::login
 * through ForwardingUseCase, with no logic added.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/login_params.h"

namespace zendor::auth {

struct LoginUseCase final : ForwardingUseCase<&AuthRepository::login, &LoginParams::mobile> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::auth
