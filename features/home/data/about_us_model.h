/*
 * The about text in the server's form, read from the key about_us_description. The repository
 * copies it into AboutUsEntity.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

struct AboutUsModel {
    std::optional<QString> aboutUsDescription;
    ZENDOR_RECORD(AboutUsModel, aboutUsDescription)
    ZENDOR_JSON_KEYS(AboutUsModel, (aboutUsDescription, "about_us_description"))
};

} // namespace zendor::home
