#pragma once

#include "core/network/connectivity_service.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/domain/online_exam_temp_answer.h"
#include "features/online_exam/domain/online_exam_use_cases.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zendor {
class AppPreferences;
class PendingOnlineExamAnswers;
} // namespace zendor

namespace zendor::online_exam {

// Sends the kept answers of exams that have ended, so an exam left without its submission
// (the application closed, the connection lost) is still finished on the server. Only the
// signed-in user's records go, each removed once the server took it or already held it.
class PendingOnlineExamAnswerSender : public std::enable_shared_from_this<PendingOnlineExamAnswerSender> {
public:
    PendingOnlineExamAnswerSender(GetServerTimeUseCase& getServerTime, SubmitOnlineExamAnswersUseCase& submitAnswers,
                                  ExamClock& examClock, PendingOnlineExamAnswers& pendingAnswers,
                                  AppPreferences& preferences);

    // Starts a pass each time the service reports the connection back.
    void watch(ConnectivityService& connectivity);
    // Starts a pass without waiting for it; its failures are logged.
    void start();
    // One pass: the server's time first, which also sets the exam clock (without it nothing
    // goes), then the ended exams one at a time, unless an exam page is open. A call while a
    // pass runs returns at once.
    QCoro::Task<void> sendEndedExams();
    [[nodiscard]] bool isRunning() const { return running_; }

private:
    QCoro::Task<std::optional<QDateTime>> readServerTime();
    QCoro::Task<void> send(const OnlineExamTempAnswer& record);

    GetServerTimeUseCase& getServerTime_;
    SubmitOnlineExamAnswersUseCase& submitAnswers_;
    ExamClock& examClock_;
    PendingOnlineExamAnswers& pendingAnswers_;
    AppPreferences& preferences_;
    std::optional<ConnectivityService::Subscription> connectivity_;
    bool online_ = true;
    bool running_ = false;
};

} // namespace zendor::online_exam
