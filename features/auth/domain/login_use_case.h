#pragma once

#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/login_params.h"

namespace zendor {

class LoginUseCase {
public:
    explicit LoginUseCase(AuthRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<Json>> call(LoginParams params) { return repository_.login(std::move(params.mobile)); }

private:
    AuthRepository& repository_;
};

} // namespace zendor
