#pragma once

#include "core/base/service_locator.h"
#include "features/profile/data/profile_remote_data_source.h"

namespace zendor::profile {

class ProfileRemoteDataSourceImpl final : public ProfileRemoteDataSource {
public:
    static constexpr const char* profilePath = "accounts/profile/";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit ProfileRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<ProfileModel>> getProfile() override;
    QCoro::Task<BaseResponse<ProfileModel>> updateProfile(ProfileUpdate update) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::profile
