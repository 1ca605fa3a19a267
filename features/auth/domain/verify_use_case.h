#pragma once

#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/verify_params.h"

namespace zendor {

class VerifyUseCase {
public:
    explicit VerifyUseCase(AuthRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<VerifyEntity>> call(const VerifyParams& params)
    {
        return repository_.verify(params.toJson());
    }

private:
    AuthRepository& repository_;
};

} // namespace zendor
