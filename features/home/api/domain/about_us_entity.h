/*
 * The about text as the domain layer hands it on. It is optional, so a missing text can be told
 * from an empty one.
 */
#pragma once

#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

struct AboutUsEntity {
    std::optional<QString> aboutUsDescription;
    ZENDOR_RECORD(AboutUsEntity, aboutUsDescription)
};

} // namespace zendor::home
