/*
 * Plain parameter records for the exam requests, comparable and copyable values whose JSON keys,
 * where declared, are listed beside the fields. Their defaults describe a first page or an empty
 * submission.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/online_exam/api/domain/exam_type.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

// Declares no JSON keys here, unlike the other records.
struct OnlineExamListParams {
    int page = 1;
    ExamType examType = ExamType::publicExam;
    std::optional<QString> query;
    ZENDOR_RECORD(OnlineExamListParams, page, examType, query)
};

struct MyOnlineExamListParams {
    int page = 1;
    // Goes under the key "search", not its field name.
    std::optional<QString> query;
    ZENDOR_RECORD(MyOnlineExamListParams, page, query)
    ZENDOR_JSON_KEYS(MyOnlineExamListParams, (page, "page"), (query, "search"))
};

struct MyOnlineExamTestListParams {
    qint64 examId = 0;
    ZENDOR_RECORD(MyOnlineExamTestListParams, examId)
    ZENDOR_JSON_KEYS(MyOnlineExamTestListParams, (examId, "examId"))
};

// answerList: [{"id": question, "answer": option or null}, ...] in the order it is sent.
struct OnlineExamSubmitAnswerParams {
    qint64 examId = 0;
    // Starts as an array because a default Json is null, and no answers should still read as a
    // list.
    Json answerList = Json::array();
    ZENDOR_RECORD(OnlineExamSubmitAnswerParams, examId, answerList)
    ZENDOR_JSON_KEYS(OnlineExamSubmitAnswerParams, (examId, "examId"), (answerList, "answerList"))
};

} // namespace zendor::online_exam
