#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QtGlobal>

#include <optional>

namespace zendor::question_bank {

// Which question the editor opens: by id, or the last of a package, optionally moved to
// the 1-based place `question` of its package.
struct GetTestParams {
    std::optional<qint64> id{};
    std::optional<qint64> testPackageId{};
    std::optional<qint64> question{};

    ZENDOR_RECORD(GetTestParams, id, testPackageId, question)
    ZENDOR_JSON_KEYS(GetTestParams, (id, "id"), (testPackageId, "testPackageId"), (question, "question"))
};

} // namespace zendor::question_bank
