#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/union.h"
#include "core/network/data_state.h"
#include "features/profile/api/domain/profile_entity.h"
#include "features/profile/data/profile_photo_store.h"

#include <QString>

#include <optional>

namespace zendor::profile {

enum class ProfileEvent { getProfile, updateProfile };
ZENDOR_ENUM(ProfileEvent, getProfile, updateProfile)

namespace profile_state {
struct initial {
    ZENDOR_CASE(ProfileState, initial)
};
struct loading {
    ProfileEvent event = ProfileEvent::getProfile;
    ZENDOR_CASE(ProfileState, loading, event)
};
struct onResponse {
    DataSuccess<ProfileEntity> response;
    ProfileEvent event = ProfileEvent::getProfile;
    ZENDOR_CASE(ProfileState, onResponse, response, event)
};
struct onError {
    DataFailed error;
    ProfileEvent event = ProfileEvent::getProfile;
    ZENDOR_CASE(ProfileState, onError, error, event)
};
// A photo was picked (its kept copy) or removed (none).
struct imageChanged {
    std::optional<QString> path;
    ZENDOR_CASE(ProfileState, imageChanged, path)
};
// A picked picture was refused, or the picked file is gone at save time; nothing changed.
struct photoRejected {
    PhotoProblem problem = PhotoProblem::notAnImage;
    ZENDOR_CASE(ProfileState, photoRejected, problem)
};
} // namespace profile_state

using ProfileState = model::Union<profile_state::initial, profile_state::loading, profile_state::onResponse,
                                  profile_state::onError, profile_state::imageChanged, profile_state::photoRejected>;

} // namespace zendor::profile
