#pragma once

#include "features/profile/data/profile_model.h"

#include <optional>

namespace zendor {

class AppPreferences;

inline const QString kUserDetailsKey = QStringLiteral("userDetails");

// The stored copy of the profile; none when nothing (or nothing readable) is stored.
std::optional<ProfileModel> getUserDetails(AppPreferences& preferences);
void saveUserDetails(AppPreferences& preferences, const ProfileModel& profile);

} // namespace zendor
