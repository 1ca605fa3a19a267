#pragma once

#include "features/question_bank/api/domain/question_package_entity.h"

#include <QString>

#include <optional>

namespace zendor::auth {

// A verification as sign-in uses it: the tokens, whether the account is new, and a test
// package granted at sign-up.
struct VerifyEntity {
    std::optional<bool> created{};
    std::optional<QString> refresh{};
    std::optional<QString> access{};
    std::optional<question_bank::TestPackageEntity> quizPackage{};
};

} // namespace zendor::auth
