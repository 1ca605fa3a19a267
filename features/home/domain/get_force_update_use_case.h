#pragma once

#include "features/home/domain/splash_repository.h"

namespace zendor {

class GetForceUpdateUseCase {
public:
    explicit GetForceUpdateUseCase(SplashRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<BaseResponse<ForceUpdateEntity>>> call() { return repository_.getForceUpdate(); }

private:
    SplashRepository& repository_;
};

} // namespace zendor
