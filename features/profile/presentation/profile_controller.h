#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/utils/image_picker.h"
#include "features/profile/api/data/profile_model.h"
#include "features/profile/api/domain/update_profile_use_case.h"
#include "features/profile/data/profile_photo_store.h"
#include "features/profile/domain/get_profile_use_case.h"
#include "features/profile/presentation/profile_state.h"

#include <optional>

namespace zendor {
class AppPreferences;
} // namespace zendor

namespace zendor::profile {

// The profile page's state holder: loads and saves the profile, and keeps the photo the user
// picked or removed until it is saved.
class ProfileController : public Controller<ProfileState> {
    Q_OBJECT
public:
    ProfileController(GetProfileUseCase& getProfile, UpdateProfileUseCase& updateProfile, AppPreferences& preferences,
                      ProfilePhotoStore& photoStore);

    // The last stored profile when the holder was made, replaced by each save.
    [[nodiscard]] const std::optional<ProfileModel>& keptProfile() const { return keptProfile_; }
    // The kept copy of a photo picked since the last save.
    [[nodiscard]] const std::optional<QString>& pickedPath() const { return pickedPath_; }
    [[nodiscard]] bool isPhotoRemoved() const { return photoRemoved_; }
    // What the page shows: the last loaded profile (with the user's photo change), else the
    // kept one.
    [[nodiscard]] std::optional<ProfileModel> shownProfile() const;

    // Stores the loaded profile; does not replace the kept one.
    GuardedTask<void> getProfile();
    // Sends the form's fields of profile, and the photo only after a pick (the kept copy) or a
    // removal (none). Ignored while any request runs; a picked file gone by now is refused
    // without sending.
    GuardedTask<void> updateProfile(ProfileModel profile);
    GuardedTask<void> takeProfilePhoto();
    GuardedTask<void> pickProfilePhotoFromGallery();
    void removeProfilePhoto();

private:
    GuardedTask<void> pickPhoto(ImageSource source);
    void keepPickedPhoto(const QString& path);
    // The loaded entity with the photo the user picked or removed meanwhile.
    ProfileEntity withPhotoChange(ProfileEntity loaded) const;

    GetProfileUseCase& getProfile_;
    UpdateProfileUseCase& updateProfile_;
    AppPreferences& preferences_;
    ProfilePhotoStore& photoStore_;
    std::optional<ProfileModel> keptProfile_;
    std::optional<ProfileEntity> loadedProfile_;
    std::optional<QString> pickedPath_;
    bool photoRemoved_ = false;
};

} // namespace zendor::profile
