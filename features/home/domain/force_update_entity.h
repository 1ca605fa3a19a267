/*
 * Carries the force-update answer in the domain layer; each field is optional, so readers must
 * handle a missing value.
 */
#pragma once

#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::home {

struct ForceUpdateEntity {
    std::optional<qint64> appVersionCode;
    std::optional<QString> appLink;
    std::optional<QString> appUpdateStatus;
    ZENDOR_RECORD(ForceUpdateEntity, appVersionCode, appLink, appUpdateStatus)
};

} // namespace zendor::home
