#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"
#include "features/catalogue/data/packages_list_data.h"

#include <QString>

#include <optional>

namespace zendor {

// What a successful verification carries.
struct VerifyDataModel {
    std::optional<bool> created; // the account was made by this sign-in
    std::optional<QString> refresh;
    std::optional<QString> access;
    std::optional<PackagesListData> quizPackage; // granted at sign-up
    ZENDOR_RECORD(VerifyDataModel, created, refresh, access, quizPackage)

    // Strict about kinds: a present value of the wrong kind throws json::KindError.
    static VerifyDataModel fromJson(const Json& json);
    Json toJson() const;
};

// The verify answer: its "data".
struct VerifyModel {
    std::optional<VerifyDataModel> data;
    ZENDOR_RECORD(VerifyModel, data)

    static VerifyModel fromJson(const Json& json);
    Json toJson() const;
};

} // namespace zendor
