/*
 * Loads, saves and stores the profile and keeps the user's unsaved photo change. A pick goes
 * through the photo store and becomes a path, a removal becomes a flag, and the next save sends
 * whichever is set. Requests run through controllerRequest, whose callbacks update the members and
 * return the next state for the listeners. The picked path and the removal flag are never set
 * together.
 */
#include "features/profile/presentation/profile_controller.h"

#include "core/app/controller_request.h"
#include "features/profile/api/data/user_details.h"
#include "features/profile/profile_log.h"

#include <QFileInfo>

namespace zendor::profile {

using namespace profile_state;

ProfileController::ProfileController(GetProfileUseCase& getProfile, UpdateProfileUseCase& updateProfile,
                                     AppPreferences& preferences, ProfilePhotoStore& photoStore)
    : Controller(initial{}),
      getProfile_(getProfile),
      updateProfile_(updateProfile),
      preferences_(preferences),
      photoStore_(photoStore),
      keptProfile_(getUserDetails(preferences))
{
}

std::optional<ProfileModel> ProfileController::shownProfile() const
{
    // The loaded profile wins; until a load or save has succeeded, the copy read from the
    // preferences is shown.
    if (loadedProfile_)
        return toProfileModel(*loadedProfile_);
    return keptProfile_;
}

ProfileEntity ProfileController::withPhotoChange(ProfileEntity loaded) const
{
    if (pickedPath_)
        loaded.profileImage = pickedPath_;
    else if (photoRemoved_)
        loaded.profileImage.reset();
    return loaded;
}

GuardedTask<void> ProfileController::getProfile()
{
    return controllerRequest(
        *this, false, loading{ProfileEvent::getProfile}, [this] { return getProfile_.call(); },
        [this, session = AccountSession::current()](const DataSuccess<ProfileEntity>& answer) -> ProfileState {
            // The server's own answer is stored, before the unsaved photo change is laid over it,
            // and with the session taken when the request began.
            saveUserDetails(preferences_, toProfileModel(answer.data()), session);
            // A photo picked or removed while the load ran stays what the page shows.
            loadedProfile_ = withPhotoChange(answer.data());
            return onResponse{DataSuccess<ProfileEntity>(*loadedProfile_), ProfileEvent::getProfile};
        },
        [](const DataFailed& failure) -> ProfileState {
            return onError{failure, ProfileEvent::getProfile};
        });
}

GuardedTask<void> ProfileController::updateProfile(ProfileModel profile)
{
    // Read before the photo check: during another request the missing-file test is skipped, so no
    // photoRejected replaces the loading state.
    const bool busy = state().is<loading>();
    std::vector<ProfileField> fields = kProfileFormFields;
    if (!busy && (pickedPath_ || photoRemoved_)) {
        if (pickedPath_ && !QFileInfo::exists(*pickedPath_)) {
            qCWarning(lcProfile) << "The picked photo is gone; nothing is sent";
            emitState(photoRejected{PhotoProblem::notAnImage});
            co_return;
        }
        // After a removal pickedPath_ is empty, so this sets no photo, and naming the field makes
        // the body send null.
        profile.profileImage = pickedPath_;
        fields.push_back(ProfileField::profileImage);
    }
    auto request = controllerRequest(
        *this, busy, loading{ProfileEvent::updateProfile},
        [this, update = ProfileUpdate{toProfileEntity(profile), std::move(fields)}] {
            return updateProfile_.call(update);
        },
        [this, session = AccountSession::current()](const DataSuccess<ProfileEntity>& answer) -> ProfileState {
            keptProfile_ = toProfileModel(answer.data());
            saveUserDetails(preferences_, *keptProfile_, session);
            loadedProfile_ = answer.data();
            // Cleared only on success: after a failure the next save still sends the photo change.
            pickedPath_.reset();
            photoRemoved_ = false;
            return onResponse{answer, ProfileEvent::updateProfile};
        },
        [](const DataFailed& failure) -> ProfileState {
            return onError{failure, ProfileEvent::updateProfile};
        });
    // Awaited rather than returned as in getProfile, because the co_return above makes this
    // function a coroutine.
    co_await std::move(request);
}

GuardedTask<void> ProfileController::takeProfilePhoto()
{
    return pickPhoto(ImageSource::camera);
}

GuardedTask<void> ProfileController::pickProfilePhotoFromGallery()
{
    return pickPhoto(ImageSource::gallery);
}

GuardedTask<void> ProfileController::pickPhoto(ImageSource source)
{
    // The controller may be destroyed while the picker is open, so no member may be touched after
    // the await until this is checked.
    const QPointer<StateHolderBase> alive(this);
    const std::optional<QString> picked = co_await pickImage(source);
    if (!alive || !picked)
        co_return;
    keepPickedPhoto(*picked);
}

void ProfileController::keepPickedPhoto(const QString& path)
{
    const std::variant<QString, PhotoProblem> kept = photoStore_.keep(path);
    if (const auto* problem = std::get_if<PhotoProblem>(&kept)) {
        emitState(photoRejected{*problem});
        return;
    }
    photoRemoved_ = false;
    pickedPath_ = std::get<QString>(kept);
    emitState(imageChanged{pickedPath_});
}

void ProfileController::removeProfilePhoto()
{
    photoRemoved_ = true;
    // Both copies lose the photo, so shownProfile has none whichever it returns; the preferences
    // are not touched here.
    if (loadedProfile_)
        loadedProfile_->profileImage.reset();
    if (keptProfile_)
        keptProfile_ = keptProfile_->withChanges(model::change(&ProfileModel::profileImage, std::optional<QString>()));
    pickedPath_.reset();
    emitState(imageChanged{std::nullopt});
}

} // namespace zendor::profile

#include "moc_profile_controller.cpp"
