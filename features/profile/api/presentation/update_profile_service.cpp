/*
 * Sends a profile update and stores the server's answer, not the submitted profile, as the local
 * copy.
 */
#include "features/profile/api/presentation/update_profile_service.h"

#include "features/profile/api/data/user_details.h"

namespace zendor::profile {

UpdateProfileService::UpdateProfileService(UpdateProfileUseCase& useCase, AppPreferences& preferences)
    : useCase_(useCase), preferences_(preferences)
{
}

QCoro::Task<void> UpdateProfileService::updateProfileAndStore(ProfileModel profile, std::vector<ProfileField> fields)
{
    // Taken before the request is awaited, so an answer arriving after logout is not stored.
    const AccountSession::Stamp session = AccountSession::current();
    const ProfileUpdate update{toProfileEntity(profile), std::move(fields)};
    auto request = useCase_.call(update);
    // A failed request throws here, leaving the stored profile untouched.
    const DataSuccess<ProfileEntity> answer = co_await std::move(request);
    saveUserDetails(preferences_, toProfileModel(answer.data()), session);
}

} // namespace zendor::profile
