#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/auth/data/login_params.h"
#include "features/auth/domain/auth_repository.h"

namespace zendor {

struct LoginUseCase final : ForwardingUseCase<&AuthRepository::login, &LoginParams::mobile> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor
