#pragma once

#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::comments {

struct GetCommentsParams {
    int page = 1;
    qint64 quizPackageId = 0;
    ZENDOR_RECORD(GetCommentsParams, page, quizPackageId)
};

struct AddCommentParams {
    qint64 quizPackageId = 0;
    // None: the user gives no rating (sent as null).
    std::optional<double> starRate;
    QString body;
    ZENDOR_RECORD(AddCommentParams, quizPackageId, starRate, body)
};

} // namespace zendor::comments
