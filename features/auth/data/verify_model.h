#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/auth/domain/verify_entity.h"
#include "features/question_bank/api/data/packages_list_data.h"

#include <QString>

#include <optional>

namespace zendor::auth {

// What a successful verification carries.
struct VerifyDataModel {
    std::optional<bool> created; // the account was made by this sign-in
    std::optional<QString> refresh;
    std::optional<QString> access;
    std::optional<question_bank::PackagesListData> quizPackage; // granted at sign-up
    ZENDOR_RECORD(VerifyDataModel, created, refresh, access, quizPackage)
    ZENDOR_JSON_KEYS(VerifyDataModel, (created, "created"), (refresh, "refresh"), (access, "access"),
                     (quizPackage, "quiz_package"))
};

// The verify answer: its "data".
struct VerifyModel {
    std::optional<VerifyDataModel> data;
    ZENDOR_RECORD(VerifyModel, data)
    ZENDOR_JSON_KEYS(VerifyModel, (data, "data"))
};

// The answer as sign-in uses it; an answer without "data" gives an entity without tokens.
VerifyEntity toVerifyEntity(const VerifyModel& model);

} // namespace zendor::auth
