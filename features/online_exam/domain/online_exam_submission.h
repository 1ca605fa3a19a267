#pragma once

#include "core/base/json.h"
#include "core/network/data_state.h"
#include "features/online_exam/domain/online_exam_temp_answer.h"

#include <optional>
#include <vector>

namespace zendor::online_exam {

// The answer list the server takes: the answered entries in their order, then each of
// questionIds not answered, with null, in that order.
Json examAnswerList(const OnlineExamAnswers& answers, const std::vector<qint64>& questionIds = {});

// The server refused the submission with a 400 (its answers, as they are, will not be taken).
bool isRefusedWith400(const DataFailed& failure);

// A 400 whose body says data.message.already is true: the server holds this exam's answers.
bool isAlreadySubmitted(const std::optional<DataFailed>& failure);

// A 400 that refuses the exam itself (metadata.error.field "exam_id"), not "already": its time
// and the grace after it have passed, so no answers of it will ever be taken.
bool isExamClosed(const std::optional<DataFailed>& failure);

} // namespace zendor::online_exam
