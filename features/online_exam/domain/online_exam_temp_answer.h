#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace zendor::online_exam {

// Question id → chosen option, in the order the exam page chose them.
using OnlineExamAnswers = std::vector<std::pair<qint64, qint64>>;

// The answers of one online exam kept on the device until the exam is finished.
struct OnlineExamTempAnswer {
    std::optional<qint64> examId;
    // The exam's end, ISO 8601 with offset, as the exam record gives it.
    std::optional<QString> endTime;
    std::optional<OnlineExamAnswers> answers;

    friend bool operator==(const OnlineExamTempAnswer&, const OnlineExamTempAnswer&) = default;
};

} // namespace zendor::online_exam
