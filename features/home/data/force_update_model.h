/*
 * Maps the force-update answer from its snake_case keys to typed fields. Each field is optional,
 * so a missing version code can be told from zero and a missing link from an empty one.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

// The server's force-update information.
struct ForceUpdateModel {
    std::optional<qint64> appVersionCode;
    std::optional<QString> appLink;
    std::optional<QString> appUpdateStatus;
    ZENDOR_RECORD(ForceUpdateModel, appVersionCode, appLink, appUpdateStatus)
    ZENDOR_JSON_KEYS(ForceUpdateModel, (appVersionCode, "app_version_code"), (appLink, "app_link"),
                     (appUpdateStatus, "app_update_status"))
};

} // namespace zendor::home
