/*
 * Passes the about-us request straight to a repository that is held by reference and must outlive
 * the use case.
 */
#pragma once

#include "features/home/domain/about_us_repository.h"

namespace zendor {

class GetAboutUsUseCase {
public:
    explicit GetAboutUsUseCase(AboutUsRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<BaseResponse<AboutUsEntity>>> call() { return repository_.getAboutUs(); }

private:
    AboutUsRepository& repository_;
};

} // namespace zendor
