/*
 * Argument records for the exam result requests: a caller fills one, and a use case reads its
 * fields and hands them to the repository. Each record also lists its JSON keys, which are
 * separate from the field names.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

struct OnlineExamResultListParams {
    int page = 1;
    // Its JSON key is "search", so the field name and the key do not match.
    std::optional<QString> query;
    ZENDOR_RECORD(OnlineExamResultListParams, page, query)
    ZENDOR_JSON_KEYS(OnlineExamResultListParams, (page, "page"), (query, "search"))
};

struct OnlineExamResultParams {
    qint64 examId = 0;
    ZENDOR_RECORD(OnlineExamResultParams, examId)
    ZENDOR_JSON_KEYS(OnlineExamResultParams, (examId, "examId"))
};

struct OnlineExamAnswerListParams {
    qint64 examId = 0;
    int page = 1;
    ZENDOR_RECORD(OnlineExamAnswerListParams, examId, page)
    ZENDOR_JSON_KEYS(OnlineExamAnswerListParams, (examId, "examId"), (page, "page"))
};

struct OnlineExamAnswerDetailParams {
    qint64 questionId = 0;
    ZENDOR_RECORD(OnlineExamAnswerDetailParams, questionId)
    ZENDOR_JSON_KEYS(OnlineExamAnswerDetailParams, (questionId, "questionId"))
};

// The two-way trap here is order: the answer sheet controller fills this by position as package,
// exam, category, and with three qint64 fields a swapped pair would still compile.
struct OnlineExamPackageDetailParams {
    qint64 testPackageId = 0;
    qint64 examId = 0;
    qint64 categoryId = 0;
    ZENDOR_RECORD(OnlineExamPackageDetailParams, testPackageId, examId, categoryId)
    ZENDOR_JSON_KEYS(OnlineExamPackageDetailParams, (testPackageId, "testPackageId"), (examId, "examId"),
                     (categoryId, "categoryId"))
};

} // namespace zendor::online_exam
