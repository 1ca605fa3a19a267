#pragma once

#include "features/profile/api/data/profile_model.h"
#include "features/profile/api/domain/update_profile_use_case.h"
#include <QCoro/QCoroTask>

namespace zendor {
class AppPreferences;
} // namespace zendor

namespace zendor::profile {

// A profile update for other features (the online exams' display name): sends the named
// fields and stores the answer for the account it was sent for (none once that one has logged
// out). Failures (DataFailed) reach the caller; nothing is stored then.
class UpdateProfileService {
public:
    UpdateProfileService(UpdateProfileUseCase& useCase, AppPreferences& preferences);

    QCoro::Task<void> updateProfileAndStore(ProfileModel profile, std::vector<ProfileField> fields);

private:
    UpdateProfileUseCase& useCase_;
    AppPreferences& preferences_;
};

} // namespace zendor::profile
