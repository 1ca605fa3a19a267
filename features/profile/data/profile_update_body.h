#pragma once

#include "core/network/request_options.h"
#include "features/profile/api/domain/profile_update.h"

namespace zendor::profile {

// The PUT body of a save: only the update's fields. JSON, with a cleared field as null and a
// removed photo as "profile_image": null; a multipart form when a local photo goes up, with a
// cleared field as the empty text. A photo the server already has (a URL) is left out.
RequestData profileUpdateBody(const ProfileUpdate& update);

} // namespace zendor::profile
