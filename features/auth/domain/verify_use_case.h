#pragma once

#include "features/auth/data/verify_params.h"
#include "features/auth/domain/auth_repository.h"

namespace zendor {

class VerifyUseCase {
public:
    explicit VerifyUseCase(AuthRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<VerifyModel>> call(const VerifyParams& params)
    {
        return repository_.verify(params.toJson());
    }

private:
    AuthRepository& repository_;
};

} // namespace zendor
