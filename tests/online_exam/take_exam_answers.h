#pragma once

// The server's answers to a submission, and whether each one means the answers were taken.

#include <QByteArray>

namespace zendor::test {

struct TakeExamAnswer {
    const char* name;
    int status;
    QByteArray body;
    bool taken;
};

inline const TakeExamAnswer kTakeExamAnswers[] = {
    {"accepted", 200, R"({"data":{}})", true},
    {"already", 400, R"({"data":{"message":{"already":true}}})", true},
    {"plain 400", 400, R"({"metadata":{"error":{"detail":"x"}}})", false},
    {"server error", 500, R"({})", false},
};

} // namespace zendor::test
