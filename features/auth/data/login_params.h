#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"

#include <QString>

namespace zendor {

// The number to send a code to, already in the "98…" form.
struct LoginParams {
    QString mobile;
    ZENDOR_RECORD(LoginParams, mobile)

    Json toJson() const { return Json{{"mobile", json::fromString(mobile)}}; }
};

} // namespace zendor
