#pragma once

#include "features/profile/api/domain/profile_entity.h"

#include <vector>

namespace zendor::profile {

// The fields a save sends; the others are left as the server has them.
enum class ProfileField { email, firstName, lastName, nationalCode, address, profileImage };

// The five fields the profile form edits.
inline const std::vector<ProfileField> kProfileFormFields{ProfileField::firstName, ProfileField::lastName,
                                                          ProfileField::email, ProfileField::nationalCode,
                                                          ProfileField::address};

// A save: the profile and the fields of it to send. With profileImage among them, a null photo
// removes the server's, a local path uploads that file and a URL is left out.
struct ProfileUpdate {
    ProfileEntity profile;
    std::vector<ProfileField> fields = kProfileFormFields;
};

} // namespace zendor::profile
