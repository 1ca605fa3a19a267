#pragma once

#include "core/network/base_response.h"
#include "features/profile/api/data/profile_model.h"
#include "features/profile/api/domain/profile_update.h"

#include <QCoro/QCoroTask>

namespace zendor::profile {

// The profile requests on "accounts/profile/". Failures come as the AppException family.
class ProfileRemoteDataSource {
public:
    virtual ~ProfileRemoteDataSource() = default;

    virtual QCoro::Task<BaseResponse<ProfileModel>> getProfile() = 0;
    virtual QCoro::Task<BaseResponse<ProfileModel>> updateProfile(ProfileUpdate update) = 0;
};

} // namespace zendor::profile
