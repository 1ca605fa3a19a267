#pragma once

#include "core/app/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

struct AboutUsEntity {
    std::optional<QString> aboutUsDescription;
    ZENDOR_RECORD(AboutUsEntity, aboutUsDescription)
};

} // namespace zendor::home
