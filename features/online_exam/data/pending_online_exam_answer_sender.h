#pragma once

#include "core/network/connectivity_service.h"
#include "core/storage/account_session.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/domain/online_exam_temp_answer.h"
#include "features/online_exam/domain/online_exam_use_cases.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <memory>
#include <optional>

namespace zendor {
class AppPreferences;
} // namespace zendor

namespace zendor::online_exam {

class PendingOnlineExamAnswers;

// Sends the kept answers of exams that have ended, so an exam left without its submission
// (the application closed, the connection lost) is still finished on the server. Only the
// signed-in account's records go, each removed once the server took it or already held it.
// A pass belongs to the account session it started in (AccountSession): once a logout ended
// it, the pass sends nothing more and removes nothing, so none of one account's answers go
// with the next account's sign-in.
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
    // pass of the same account session runs returns at once.
    QCoro::Task<void> sendEndedExams();
    [[nodiscard]] bool isRunning() const { return running_; }

private:
    QCoro::Task<std::optional<QDateTime>> readServerTime();
    QCoro::Task<void> send(OnlineExamTempAnswer record, std::optional<QString> owner, AccountSession::Stamp session);

    GetServerTimeUseCase& getServerTime_;
    SubmitOnlineExamAnswersUseCase& submitAnswers_;
    ExamClock& examClock_;
    PendingOnlineExamAnswers& pendingAnswers_;
    AppPreferences& preferences_;
    std::optional<ConnectivityService::Subscription> connectivity_;
    bool online_ = true;
    bool running_ = false;
    // The running pass: its number and the session it belongs to. A pass of a session that
    // ended does nothing more, so it holds back no pass of the next session.
    quint64 pass_ = 0;
    AccountSession::Stamp passSession_ = 0;
    // Records (owner and exam) the server refused as invalid in this process: not sent again.
    QSet<QString> refused_;
};

} // namespace zendor::online_exam
