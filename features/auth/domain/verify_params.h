/*
 * Holds what a verification sends: code, phone, and optional device and app details. The JSON form
 * comes from the member and key pairs given to ZENDOR_JSON_KEYS; LoginController fills the struct
 * and VerifyUseCase calls its toJson.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::auth {

// The body of the verify request; every key is always written, a missing value as null.
struct VerifyParams {
    QString code;
    QString phone;
    std::optional<QString> deviceId;
    std::optional<QString> operatingSystem;
    std::optional<QString> deviceBrand;
    std::optional<QString> deviceModel;
    std::optional<QString> operatingSystemVersion;
    std::optional<QString> versionName;
    std::optional<QString> versionCode;
    std::optional<QString> fcmToken;
    // A new member belongs in both lists. The quoted keys are the names the server sees, so
    // renaming a member must leave its key alone.
    ZENDOR_RECORD(VerifyParams, code, phone, deviceId, operatingSystem, deviceBrand, deviceModel,
                  operatingSystemVersion, versionName, versionCode, fcmToken)
    ZENDOR_JSON_KEYS(VerifyParams, (code, "code"), (phone, "phone"), (deviceId, "device_id"),
                     (operatingSystem, "operating_system"), (deviceBrand, "device_brand"),
                     (deviceModel, "device_model"), (operatingSystemVersion, "operating_system_version"),
                     (versionName, "version_name"), (versionCode, "version_code"), (fcmToken, "fcm_token"))
};

} // namespace zendor::auth
