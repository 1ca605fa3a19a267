/*
 * Carries the verification code, the phone number and the device and app details, and turns them
 * into JSON by hand. toJson pairs each member with its snake_case key, passing code and phone
 * through fromString and the optional members through fromOptional.
 */
#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace zendor {

// The body of the verify request; every key is always written, a missing value as null.
struct VerifyParams {
    QString code;
    QString phone;
    // From here on a member may be absent. code and phone are plain strings, so one left unset is
    // empty rather than absent.
    std::optional<QString> deviceId;
    std::optional<QString> operatingSystem;
    std::optional<QString> deviceBrand;
    std::optional<QString> deviceModel;
    std::optional<QString> operatingSystemVersion;
    std::optional<QString> versionName;
    std::optional<QString> versionCode;
    std::optional<QString> fcmToken;
    // This list and the one in toJson are separate, so a new member has to be added to both or the
    // request body leaves it out.
    ZENDOR_RECORD(VerifyParams, code, phone, deviceId, operatingSystem, deviceBrand, deviceModel,
                  operatingSystemVersion, versionName, versionCode, fcmToken)

    Json toJson() const
    {
        return Json{{"code", json::fromString(code)},
                    {"phone", json::fromString(phone)},
                    {"device_id", json::fromOptional(deviceId)},
                    {"operating_system", json::fromOptional(operatingSystem)},
                    {"device_brand", json::fromOptional(deviceBrand)},
                    {"device_model", json::fromOptional(deviceModel)},
                    {"operating_system_version", json::fromOptional(operatingSystemVersion)},
                    {"version_name", json::fromOptional(versionName)},
                    {"version_code", json::fromOptional(versionCode)},
                    {"fcm_token", json::fromOptional(fcmToken)}};
    }
};

} // namespace zendor
