#include "features/online_exam/presentation/display_name_controller.h"

#include "features/profile/data/user_details.h"

#include <QPointer>

namespace zendor::online_exam {

bool isBlankName(const QString& name)
{
    return name.trimmed().isEmpty();
}

DisplayNameController::DisplayNameController(UpdateProfileService updateProfile, AppPreferences& preferences)
    : Controller(DisplayNameState{}), updateProfile_(std::move(updateProfile)), preferences_(preferences)
{
}

GuardedTask<void> DisplayNameController::saveDisplayName(QString firstName, QString lastName)
{
    if (state().status == DisplayNameStatus::loading || isClosed())
        co_return;
    ProfileModel profile = getUserDetails(preferences_).value_or(ProfileModel{});
    profile.firstName = std::move(firstName);
    profile.lastName = std::move(lastName);
    const std::vector<ProfileField> fields{ProfileField::firstName, ProfileField::lastName};
    const QPointer<DisplayNameController> alive(this);
    emitState(DisplayNameState{DisplayNameStatus::loading, std::nullopt});
    std::optional<DataFailed> failure;
    try {
        auto save = updateProfile_.updateProfileAndStore(std::move(profile), fields);
        co_await std::move(save);
    } catch (...) {
        failure = DataFailed::fromCurrentException();
    }
    if (!alive)
        co_return;
    if (failure)
        emitState(DisplayNameState{DisplayNameStatus::onError, failure});
    else
        emitState(DisplayNameState{DisplayNameStatus::onResponse, std::nullopt});
}

} // namespace zendor::online_exam

#include "moc_display_name_controller.cpp"
