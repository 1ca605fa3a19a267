/*
 * Saves a first and last name onto the user's stored profile and reports progress as states:
 * loading, then onResponse or onError with the failure. Blank names are not checked in
 * saveDisplayName; callers use isBlankName before they call it.
 */
#include "features/online_exam/presentation/display_name_controller.h"

#include "core/app/controller_request.h"
#include "features/profile/api/data/user_details.h"

namespace zendor::online_exam {

bool isBlankName(const QString& name)
{
    return name.trimmed().isEmpty();
}

DisplayNameController::DisplayNameController(profile::UpdateProfileService updateProfile, AppPreferences& preferences)
    : Controller(DisplayNameState{}), updateProfile_(std::move(updateProfile)), preferences_(preferences)
{
}

GuardedTask<void> DisplayNameController::saveDisplayName(QString firstName, QString lastName)
{
    // The skip condition is worked out before loading is emitted, so a first press is not stopped
    // by its own state, while a second one finds loading and is dropped.
    auto request = statusRequest(
        *this, {.skip = state().status == DisplayNameStatus::loading || isClosed()},
        [this] {
            emitState(DisplayNameState{DisplayNameStatus::loading, std::nullopt});
        },
        [this, firstName = std::move(firstName), lastName = std::move(lastName)] {
            // Read while the request is being made, so the names go onto what is stored at that
            // moment.
            profile::ProfileModel profile = profile::getUserDetails(preferences_).value_or(profile::ProfileModel{});
            profile.firstName = firstName;
            profile.lastName = lastName;
            return updateProfile_.updateProfileAndStore(
                std::move(profile), {profile::ProfileField::firstName, profile::ProfileField::lastName});
        },
        [this] {
            emitState(DisplayNameState{DisplayNameStatus::onResponse, std::nullopt});
        },
        [this](const DataFailed& failure) {
            emitState(DisplayNameState{DisplayNameStatus::onError, failure});
        });
    co_await std::move(request);
}

} // namespace zendor::online_exam

#include "moc_display_name_controller.cpp"
