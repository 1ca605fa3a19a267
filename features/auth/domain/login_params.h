#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

namespace zendor::auth {

// The number to send a code to, already in the "98…" form.
struct LoginParams {
    QString mobile;
    ZENDOR_RECORD(LoginParams, mobile)
    ZENDOR_JSON_KEYS(LoginParams, (mobile, "mobile"))
};

} // namespace zendor::auth
