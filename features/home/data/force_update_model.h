#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace zendor {

// The server's force-update information.
struct ForceUpdateModel {
    std::optional<qint64> appVersionCode;
    std::optional<QString> appLink;
    std::optional<QString> appUpdateStatus;
    ZENDOR_RECORD(ForceUpdateModel, appVersionCode, appLink, appUpdateStatus)

    static ForceUpdateModel fromJson(const Json& json)
    {
        if (!json.is_object())
            throw json::KindError("data", "object");
        return {json::optionalInt(json, "app_version_code"), json::optionalString(json, "app_link"),
                json::optionalString(json, "app_update_status")};
    }
    Json toJson() const
    {
        return Json{{"app_version_code", json::fromOptional(appVersionCode)},
                    {"app_link", json::fromOptional(appLink)},
                    {"app_update_status", json::fromOptional(appUpdateStatus)}};
    }
};

} // namespace zendor
