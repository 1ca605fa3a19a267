#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace zendor {

struct AboutUsModel {
    std::optional<QString> aboutUsDescription;
    ZENDOR_RECORD(AboutUsModel, aboutUsDescription)

    static AboutUsModel fromJson(const Json& json)
    {
        if (!json.is_object())
            throw json::KindError("data", "object");
        return {json::optionalString(json, "about_us_description")};
    }
    Json toJson() const { return Json{{"about_us_description", json::fromOptional(aboutUsDescription)}}; }
};

} // namespace zendor
