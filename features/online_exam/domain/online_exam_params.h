#pragma once

#include "core/app/model/json_form.h"
#include "core/app/model/record.h"
#include "features/online_exam/domain/exam_type.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

struct OnlineExamListParams {
    int page = 1;
    ExamType examType = ExamType::publicExam;
    std::optional<QString> query;
    ZENDOR_RECORD(OnlineExamListParams, page, examType, query)
};

struct MyOnlineExamListParams {
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(MyOnlineExamListParams, page, query)
    ZENDOR_JSON_KEYS(MyOnlineExamListParams, (page, "page"), (query, "search"))
};

} // namespace zendor::online_exam
