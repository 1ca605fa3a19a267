#pragma once

#include "core/network/data_state.h"
#include "features/profile/api/domain/profile_entity.h"
#include "features/profile/api/domain/profile_update.h"

#include <QCoro/QCoroTask>

namespace zendor::profile {

// The profile behind the connection gate. Throws DataFailed, with NoInternetException when
// offline (then nothing is sent); an answer without data is a failure too.
class ProfileRepository {
public:
    virtual ~ProfileRepository() = default;

    virtual QCoro::Task<DataSuccess<ProfileEntity>> getProfile() = 0;
    virtual QCoro::Task<DataSuccess<ProfileEntity>> updateProfile(ProfileEntity profile,
                                                                  std::vector<ProfileField> fields) = 0;
};

} // namespace zendor::profile
