/*
 * Sends the kept answers of ended exams to the server, on start or when the connection comes back.
 * A pass reads the server's time, picks the signed-in account's records whose exam has ended by
 * then, and submits them one after another. Accepted or already submitted records are removed, and
 * refused ones are remembered so that later passes skip them. The account can change while a pass
 * is suspended, so the session stamp is checked again after an await before records are read or
 * removed.
 */
#include "features/online_exam/data/pending_online_exam_answer_sender.h"

#include "core/app/detached_task.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/domain/online_exam_submission.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {
namespace {

// For owner u1 and exam 12 the key is u1/12, so a refusal for one account does not block the same
// exam for another. Without an owner the key starts at the slash.
QString refusalKey(const OnlineExamTempAnswer& record, const std::optional<QString>& owner)
{
    return owner.value_or(QString()) + QLatin1Char('/') + QString::number(record.examId.value_or(-1));
}

// Keeps the sender alive for the pass it started.
QCoro::Task<> passOf(std::shared_ptr<PendingOnlineExamAnswerSender> sender)
{
    // The by-value parameter sits in this coroutine's frame, which lasts until the awaited pass is
    // over.
    auto pass = sender->sendEndedExams();
    co_await std::move(pass);
}

} // namespace

PendingOnlineExamAnswerSender::PendingOnlineExamAnswerSender(GetServerTimeUseCase& getServerTime,
                                                             SubmitOnlineExamAnswersUseCase& submitAnswers,
                                                             ExamClock& examClock,
                                                             PendingOnlineExamAnswers& pendingAnswers,
                                                             AppPreferences& preferences)
    : getServerTime_(getServerTime),
      submitAnswers_(submitAnswers),
      examClock_(examClock),
      pendingAnswers_(pendingAnswers),
      preferences_(preferences)
{
}

void PendingOnlineExamAnswerSender::watch(ConnectivityService& connectivity)
{
    // Set before listening, so that a first report of a connection that was already there does not
    // count as a return.
    online_ = connectivity.isOnline();
    connectivity_.emplace(connectivity.listen([this](ConnectionStatus status) {
        // True only on the step from offline to online; a repeated online report starts nothing.
        const bool back = status.isConnected && !online_;
        online_ = status.isConnected;
        if (back)
            start();
    }));
}

void PendingOnlineExamAnswerSender::start()
{
    // shared_from_this needs a sender that is already owned by a shared_ptr, so start cannot be
    // called from the constructor.
    startDetached(passOf(shared_from_this()), [](const std::exception_ptr&) {
        qCWarning(lcOnlineExam) << "Sending the kept answers stopped on an error";
    });
}

QCoro::Task<void> PendingOnlineExamAnswerSender::sendEndedExams()
{
    // A second start in the same session ends here. A pass left over from an earlier session does
    // not block a new one, as it stops at its own session check.
    if (running_ && AccountSession::isCurrent(passSession_))
        co_return;
    // The account the pass sends for and its session, taken together at the start.
    const AccountSession::Stamp session = AccountSession::current();
    const std::optional<QString> owner = signedInAccount(preferences_);
    const quint64 pass = ++pass_;
    running_ = true;
    passSession_ = session;
    // The null shared_ptr serves as a scope guard: its deleter runs on each way out, exceptions
    // included. If pass 3 is overtaken by pass 4, it finds pass_ at 4 and leaves running_ set for
    // the newer pass.
    const std::shared_ptr<void> done(nullptr, [this, pass](void*) {
        if (pass_ == pass)
            running_ = false;
    });
    auto reading = readServerTime();
    const std::optional<QDateTime> serverNow = co_await std::move(reading);
    if (!AccountSession::isCurrent(session)) {
        qCInfo(lcOnlineExam) << "The account signed out while the server's time was read; nothing is sent";
        co_return;
    }
    // The open exam page sends its own answers, fresher than the kept copy.
    if (!serverNow || isOnlineExamPageOpen())
        co_return;
    // The records are a separate vector, so send can remove one from the store while the loop goes
    // on.
    const std::vector<OnlineExamTempAnswer> records = pendingAnswers_.keptBy(owner);
    for (const OnlineExamTempAnswer& record : records) {
        // A record without an exam id is passed over, which is what lets send dereference examId
        // without a check.
        if (!record.examId || !hasExamEnded(record.endTime, *serverNow) || refused_.contains(refusalKey(record, owner)))
            continue;
        auto sending = send(record, owner, session);
        co_await std::move(sending);
        if (!AccountSession::isCurrent(session)) {
            qCInfo(lcOnlineExam) << "The account signed out during the pass; its other kept answers wait";
            co_return;
        }
    }
}

// Gives no value both when the call fails and when the answer holds no time. Standard exceptions
// are logged and not passed on; the pass then ends without sending.
QCoro::Task<std::optional<QDateTime>> PendingOnlineExamAnswerSender::readServerTime()
{
    try {
        auto call = getServerTime_.call();
        const auto answer = co_await std::move(call);
        const std::optional<QDateTime> serverNow = answer.data().data;
        if (!serverNow) {
            qCWarning(lcOnlineExam) << "The server's time cannot be read; the kept answers wait";
            co_return std::nullopt;
        }
        examClock_.setServerTime(*serverNow);
        co_return serverNow;
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "The server's time could not be read; the kept answers wait:" << error.what();
        co_return std::nullopt;
    }
}

// Takes the record and owner by value, so they live in the coroutine's frame across its awaits.
// Standard exceptions are caught here, so one failed record does not keep the loop from the next.
QCoro::Task<void> PendingOnlineExamAnswerSender::send(OnlineExamTempAnswer record, std::optional<QString> owner,
                                                      AccountSession::Stamp session)
{
    try {
        // Missing answers or question ids are replaced by empty ones, so such a record is still
        // submitted.
        OnlineExamSubmitAnswerParams params{.examId = *record.examId,
                                            .answerList =
                                                examAnswerList(record.answers.value_or(OnlineExamAnswers{}),
                                                               record.questionIds.value_or(std::vector<qint64>{}))};
        auto call = submitAnswers_.call(params);
        co_await std::move(call);
        // Signed out meanwhile: the record stays; the owner's next pass finds it already held.
        if (!AccountSession::isCurrent(session))
            co_return;
        // Reached only once the submission has gone through; a failure before this leaves the
        // record in the store.
        pendingAnswers_.remove(record, owner);
        qCInfo(lcOnlineExam) << "The kept answers of exam" << *record.examId << "were sent";
    } catch (const DataFailed& failure) {
        // The server already has answers for this exam, so the record is dropped just as after a
        // successful submission.
        if (isAlreadySubmitted(failure)) {
            if (AccountSession::isCurrent(session))
                pendingAnswers_.remove(record, owner);
            co_return;
        }
        if (isRefusedWith400(failure)) {
            // The same answers would be refused again; the start check drops the ended record.
            refused_.insert(refusalKey(record, owner));
            qCWarning(lcOnlineExam) << "The server refused the kept answers of exam" << *record.examId
                                    << "; they are not sent again:" << failure.what();
            co_return;
        }
        // Other failures leave the record in place and unmarked, so a later pass tries it again.
        qCWarning(lcOnlineExam) << "The kept answers of exam" << *record.examId << "were not taken:" << failure.what();
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "The kept answers of exam" << *record.examId << "were not sent:" << error.what();
    }
}

} // namespace zendor::online_exam
