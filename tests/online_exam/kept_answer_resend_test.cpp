// Kept answers of ended exams sent later: the server's time first, only the signed-in user's
// records, each removed once the server took it or already held it; also on the connection
// coming back. Against a loopback server.
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "core/storage/account_storage.h"
#include "core/storage/logout.h"
#include "features/online_exam/data/pending_online_exam_answer_sender.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/domain/online_exam_submission.h"
#include "features/profile/api/data/user_details.h"
#include "tests/online_exam/take_exam_answers.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <atomic>

namespace zendor::test {
using profile::ProfileModel;
using profile::saveUserDetails;
namespace {

using namespace online_exam;
using std::chrono::milliseconds;

// Two accounts, so that a test can keep records under one and look for leaks into the session of
// the other.
const QString kPhone = QStringLiteral("+989120000001");
const QString kOtherPhone = QStringLiteral("+989120000002");

// Gives each test a sender wired to a loopback server that by default reports kServerNow and
// accepts what is sent. Tests keep records relative to that time, run a pass and then compare what
// the server received with what is still kept.
class KeptAnswerResendTest : public OnlineExamListsFixture {
protected:
    void SetUp() override
    {
        OnlineExamListsFixture::SetUp();
        // The sender works on the fixture's own store, clock and preferences, so tests can change
        // these between passes and see the effect without building a new sender.
        sender =
            std::make_shared<PendingOnlineExamAnswerSender>(*serverTime, *submit, examClock, *pending, *preferences);
        signInAs(kPhone);
        serveJson(timePath(), R"({"data":")" + kServerNow.toString(Qt::ISODate).toUtf8() + R"("})");
        answerTake(200, R"({"data":{}})");
    }

    // The page flag is shared by the whole process, so a test that sets it would otherwise stop
    // the sending in the tests after it.
    void TearDown() override { setOnlineExamPageOpen(false); }

    static QString timePath() { return api(QStringLiteral("zendor-information/time")); }
    static QString takePath() { return api(QStringLiteral("exam/take-exam")); }

    // Stores just the profile's phone number, without tokens or the signed-in flag. That is enough
    // where a test only asks whose records are picked; tests that look at the session itself use
    // signInAccount().
    void signInAs(const std::optional<QString>& phone)
    {
        ProfileModel profile;
        profile.phone = phone;
        saveUserDetails(*preferences, profile, AccountSession::current());
    }

    // What LoginController::storeSignIn leaves: the tokens, the flag and the account's number.
    void signInAccount(const QString& phone)
    {
        preferences->setAccessToken(tokenOf(phone));
        preferences->setRefreshToken(QStringLiteral("refresh-") + phone);
        preferences->setLoggedIn();
        preferences->setForAccount(AccountSession::current(), preference_keys::signedInAccount, accountNumber(phone));
    }

    // The token is derived from the account, so a recorded request shows whose session sent it.
    static QString tokenOf(const QString& phone) { return QStringLiteral("access-") + accountNumber(phone); }

    // The logout's key removals finish before the test goes on.
    void logOut()
    {
        logout(*preferences, LogoutCollaborators{});
        runPostedEvents();
    }

    // The first answer to "exam/take-exam" waits for releaseStalls(); later ones come at once.
    void stallTheFirstTake()
    {
        // The server keeps the handler after this function returns, so the counter is shared with
        // it instead of living on the stack. Only the first increment gives 1, so only that answer
        // stalls.
        auto answered = std::make_shared<std::atomic<int>>(0);
        server.answerWith(takePath(), [answered](const RecordedRequest&) {
            ScriptedAnswer answer = ScriptedAnswer::json(200, R"({"data":{}})");
            answer.stall = ++*answered == 1;
            return answer;
        });
    }

    // The access token the i-th take request carried.
    QByteArray takeToken(qsizetype index) const
    {
        const QList<RecordedRequest> requests = server.requests(takePath());
        // An index past the last request gives empty bytes, which makes the comparison fail
        // instead of reading out of range.
        return index < requests.size() ? requests[index].header("Authorization") : QByteArray();
    }

    static QByteArray bearer(const QString& phone) { return "Bearer " + tokenOf(phone).toUtf8(); }

    // A record of the signed-in user for an exam ending `end` after the server's now.
    void keep(qint64 examId, milliseconds end, OnlineExamAnswers answers = {{5, 2}, {3, 1}})
    {
        ASSERT_TRUE(pending->save(
            {.examId = examId, .endTime = kServerNow.addMSecs(end.count()).toString(Qt::ISODate), .answers = answers}));
    }

    void answerTake(int status, QByteArray body, milliseconds delay = milliseconds(0))
    {
        // The handler owns the body and copies it into each answer, so one call serves any number
        // of requests. The delay keeps a request open long enough for something else to happen
        // meanwhile.
        server.answerWith(takePath(), [status, body = std::move(body), delay](const RecordedRequest&) {
            ScriptedAnswer answer = ScriptedAnswer::json(status, body);
            answer.delay = delay;
            return answer;
        });
    }

    // Waits until the pass is over, so the counts can be checked right after it.
    void pass() { awaitTask(sender->sendEndedExams()); }

    std::vector<qint64> keptIds(const std::optional<QString>& phone)
    {
        std::vector<qint64> ids;
        // A record without an exam id shows up as -1 instead of being dropped, so it cannot go
        // unnoticed in a comparison.
        for (const OnlineExamTempAnswer& record : pending->keptBy(phone))
            ids.push_back(record.examId.value_or(-1));
        return ids;
    }

    std::vector<Json> sentBodies() const
    {
        std::vector<Json> bodies;
        // The server's list of requests is not emptied between passes, so tests with several
        // passes compare against an earlier count or look at the last body.
        for (const RecordedRequest& request : server.requests(takePath()))
            bodies.push_back(Json::parse(request.body.toStdString()));
        return bodies;
    }

    std::shared_ptr<PendingOnlineExamAnswerSender> sender;
};

TEST_F(KeptAnswerResendTest, AnEndedExamsRecordIsSentOnceInItsOrderAndRemoved)
{
    keep(40, -std::chrono::minutes(5));
    keep(41, std::chrono::minutes(5));
    pass();
    const std::vector<Json> sent = sentBodies();
    ASSERT_EQ(sent.size(), 1U) << "the running exam's record is not sent";
    EXPECT_EQ(sent[0].at("exam_id"), 40);
    // The list is JSON text inside a JSON string, not a nested array, so both its type and its
    // exact text are checked. The text keeps question 5 before 3, as the answers were chosen.
    ASSERT_TRUE(sent[0].at("answer_list").is_string());
    EXPECT_EQ(sent[0].at("answer_list").get<std::string>(), R"([{"id":5,"answer":2},{"id":3,"answer":1}])");
    EXPECT_EQ(keptIds(kPhone), (std::vector<qint64>{41}));
    // The exam clock is set from the time the server gave; one second is allowed for the time that
    // passes during the test.
    EXPECT_LE(std::abs(examClock.now().secsTo(kServerNow)), 1) << "the reading sets the exam clock";

    // A second pass over the same store must find nothing to send, since record 40 is gone and
    // exam 41 has not ended.
    pass();
    EXPECT_EQ(server.requestCount(takePath()), 1) << "a sent record goes once";
}

TEST_F(KeptAnswerResendTest, OnlyAnAcceptedOrAlreadyHeldRecordIsRemoved)
{
    for (const TakeExamAnswer& given : kTakeExamAnswers) {
        SCOPED_TRACE(given.name);
        keep(40, -std::chrono::minutes(1));
        answerTake(given.status, given.body);
        pass();
        EXPECT_EQ(keptIds(kPhone).empty(), given.taken);
        // Empties the store, so a record kept after a refusal cannot count in the next case.
        pending->clear();
        QCoreApplication::processEvents();
    }
}

TEST_F(KeptAnswerResendTest, TheWholeListGoesWithTheUnansweredQuestionsAsThePageSendsIt)
{
    // The question ids are kept beside the answers, so the full list can still be rebuilt when the
    // exam page is long gone.
    ASSERT_TRUE(pending->save({.examId = 40,
                               .endTime = kServerNow.addSecs(-60).toString(Qt::ISODate),
                               .answers = OnlineExamAnswers{{5, 2}, {3, 1}},
                               .questionIds = std::vector<qint64>{3, 4, 5, 6}}));
    pass();
    const std::vector<Json> sent = sentBodies();
    ASSERT_EQ(sent.size(), 1U);
    // Answered questions come first in the order they were chosen, then the remaining ids with
    // null: 5 and 3, then 4 and 6. Comparing with examAnswerList() and with fixed text catches a
    // change in either the record's path or the shared helper.
    EXPECT_EQ(sent[0].at("answer_list").get<std::string>(),
              examAnswerList(OnlineExamAnswers{{5, 2}, {3, 1}}, {3, 4, 5, 6}).dump());
    EXPECT_EQ(sent[0].at("answer_list").get<std::string>(),
              R"([{"id":5,"answer":2},{"id":3,"answer":1},{"id":4,"answer":null},{"id":6,"answer":null}])");
}

TEST_F(KeptAnswerResendTest, ARecordRefusedAsInvalidIsNotSentAgainAndOthersAreRetried)
{
    const struct {
        const char* name;
        int status;
        QByteArray body;
        bool sentAgain;
    } cases[] = {
        {"plain 400", 400, R"({"metadata":{"error":{"detail":"x"}}})", false},
        {"plain 400 without a body", 400, R"({})", false},
        {"server error", 500, R"({})", true},
        {"not found", 404, R"({})", true},
    };
    // The id is raised before each use, so the cases take 61 to 64. A fresh id is needed because
    // the refusal of an exam is remembered even when the store is cleared, as the last part shows.
    qint64 examId = 60;
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        pending->clear();
        keep(++examId, -std::chrono::minutes(1));
        answerTake(given.status, given.body);
        const int before = server.requestCount(takePath());
        pass();
        ASSERT_EQ(server.requestCount(takePath()), before + 1);
        pass();
        // Two passes make two requests when the failure may pass, and one when the server called
        // the record invalid.
        EXPECT_EQ(server.requestCount(takePath()) - before, given.sentAgain ? 2 : 1);
        EXPECT_EQ(keptIds(kPhone), std::vector<qint64>{examId}) << "a refusal never drops the answers";
    }
    // The first case's refused record, kept again beside a new one, holds nothing back.
    pending->clear();
    keep(61, -std::chrono::minutes(1));
    // The cases ended at 64, so the new record is 65. Only it is sent, although the refused 61 is
    // kept beside it.
    keep(++examId, -std::chrono::minutes(1));
    answerTake(200, R"({"data":{}})");
    const std::size_t before = sentBodies().size();
    pass();
    const std::vector<Json> sent = sentBodies();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().at("exam_id"), examId);
    EXPECT_EQ(keptIds(kPhone), std::vector<qint64>{61});
}

TEST_F(KeptAnswerResendTest, WithoutTheServersTimeNothingIsSent)
{
    // One record serves all three cases: it has ended and would be sent if the time were known.
    // The device's own clock must not stand in for the server's.
    keep(40, -std::chrono::minutes(1));
    const struct {
        const char* name;
        int status;
        QByteArray body;
    } cases[] = {
        {"not a time", 200, R"({"data":"soon"})"},
        {"a number", 200, R"({"data":12})"},
        {"server error", 500, R"({})"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        server.answerWith(timePath(),
                          [&given](const RecordedRequest&) { return ScriptedAnswer::json(given.status, given.body); });
        pass();
        EXPECT_EQ(server.requestCount(takePath()), 0);
        EXPECT_EQ(keptIds(kPhone), (std::vector<qint64>{40}));
    }
}

TEST_F(KeptAnswerResendTest, AnotherUsersRecordsWaitForTheirOwnerEvenAcrossALogout)
{
    // The record is saved while the other user is signed in, which makes that user its owner.
    // Signing in as kPhone afterwards must not hand it over.
    signInAs(kOtherPhone);
    keep(50, -std::chrono::minutes(1));
    signInAs(kPhone);
    pass();
    EXPECT_EQ(server.requestCount(takePath()), 0) << "another user's answers are not sent";

    // After the logout no phone number is stored. The record must then match nobody, rather than
    // being sent for whoever comes next.
    logout(*preferences, LogoutCollaborators{});
    QCoreApplication::processEvents();
    pass();
    EXPECT_EQ(server.requestCount(takePath()), 0) << "nobody signed in whose answers they are";
    signInAs(kOtherPhone);
    pass();
    ASSERT_EQ(server.requestCount(takePath()), 1) << "the kept answers outlived the logout";
    EXPECT_EQ(sentBodies()[0].at("exam_id"), 50);
    EXPECT_TRUE(keptIds(kOtherPhone).empty());
}

TEST_F(KeptAnswerResendTest, ARecordWaitsThroughTheNextAccountsSessionAndGoesOnceWhenItsOwnerReturns)
{
    signInAccount(kPhone);
    keep(50, -std::chrono::minutes(1));
    logOut();
    signInAccount(kOtherPhone);
    // B has valid tokens here, so the request itself would go through. Only the owner check keeps
    // A's answers out of B's account.
    pass();
    EXPECT_EQ(server.requestCount(takePath()), 0) << "A's answers do not go in B's session";
    EXPECT_EQ(keptIds(kPhone), (std::vector<qint64>{50}));

    logOut();
    signInAccount(kPhone);
    pass();
    ASSERT_EQ(server.requestCount(takePath()), 1) << "A's record goes when A is back";
    EXPECT_EQ(sentBodies()[0].at("exam_id"), 50);
    // A's return starts a new session with a token of its own, and the old record must travel with
    // that one.
    EXPECT_EQ(takeToken(0), bearer(kPhone));
    EXPECT_TRUE(keptIds(kPhone).empty());
    pass();
    EXPECT_EQ(server.requestCount(takePath()), 1) << "and once";
}

TEST_F(KeptAnswerResendTest, APassUnderWayAtTheLogoutSendsNothingMoreAndRemovesNothing)
{
    signInAccount(kPhone);
    keep(40, -std::chrono::minutes(2));
    keep(41, -std::chrono::minutes(1));
    stallTheFirstTake();
    auto passOfA = sender->sendEndedExams();
    // The pass must be held inside its first request before the logout; otherwise it could end
    // early or never start, and the test would prove nothing.
    EXPECT_TRUE(eventually([this] { return server.requestCount(takePath()) == 1; }));
    logOut();
    signInAccount(kOtherPhone);
    server.releaseStalls();
    awaitTask(std::move(passOfA));

    // The pass has to compare its session again after the wait. If it went on to record 41, the
    // request would take the tokens stored at that moment, which are B's.
    EXPECT_EQ(server.requestCount(takePath()), 1) << "A's next record does not go with B's token";
    EXPECT_EQ(takeToken(0), bearer(kPhone));
    // Record 40 stays although the server accepted it, because the answer arrived after A's
    // session had ended. It goes again when A is back, and a record the server already holds is
    // removed then.
    EXPECT_EQ(keptIds(kPhone), (std::vector<qint64>{40, 41})) << "nothing is removed after the logout";
    EXPECT_FALSE(sender->isRunning());
}

TEST_F(KeptAnswerResendTest, APassThatOutlivedItsSessionHoldsBackNoPassOfTheNext)
{
    signInAccount(kPhone);
    keep(40, -std::chrono::minutes(1));
    stallTheFirstTake();
    auto passOfA = sender->sendEndedExams();
    EXPECT_TRUE(eventually([this] { return server.requestCount(takePath()) == 1; }));
    logOut();
    signInAccount(kOtherPhone);
    keep(60, -std::chrono::minutes(1));
    // B's pass starts while A's is still stalled, so the guard against two passes at once must
    // belong to a session. A single running flag would block B until A's request ended.
    pass();
    EXPECT_EQ(server.requestCount(takePath()), 2) << "B's pass runs while A's waits";
    EXPECT_EQ(takeToken(1), bearer(kOtherPhone));
    EXPECT_TRUE(keptIds(kOtherPhone).empty());

    server.releaseStalls();
    awaitTask(std::move(passOfA));
    EXPECT_EQ(server.requestCount(takePath()), 2);
    // A's late answer neither removes A's record nor starts another request, and the running mark
    // is cleared as well.
    EXPECT_EQ(keptIds(kPhone), (std::vector<qint64>{40}));
    EXPECT_FALSE(sender->isRunning());
}

TEST_F(KeptAnswerResendTest, ASecondTriggerDuringAPassStartsNoOtherAndAnOpenExamPageSendsItself)
{
    keep(40, -std::chrono::minutes(1));
    // The answer takes 200 ms, so the second trigger surely comes while the first pass is at work.
    answerTake(200, R"({"data":{}})", milliseconds(200));
    auto first = sender->sendEndedExams();
    auto second = sender->sendEndedExams();
    awaitTask(std::move(second));
    awaitTask(std::move(first));
    // A single time request shows that the second call did not even begin a pass of its own.
    EXPECT_EQ(server.requestCount(timePath()), 1);
    EXPECT_EQ(server.requestCount(takePath()), 1);
    EXPECT_FALSE(sender->isRunning());

    keep(41, -std::chrono::minutes(1));
    // While an exam page is open it sends its own answers, so a pass only reads the time. Sending
    // here too could deliver the same exam twice.
    setOnlineExamPageOpen(true);
    pass();
    EXPECT_EQ(server.requestCount(timePath()), 2) << "the time is still read";
    EXPECT_EQ(server.requestCount(takePath()), 1);
}

TEST_F(KeptAnswerResendTest, TheConnectionComingBackSendsTheKeptAnswers)
{
    bool reachable = false;
    server.answerWith(QStringLiteral("/reach"), [&reachable](const RecordedRequest&) {
        return ScriptedAnswer::json(reachable ? 200 : 503, "{}");
    });
    ReachabilitySettings settings;
    settings.reachabilityUrl = QUrl("https://" + server.hostAndPort() + "/reach");
    // The address is https, so the check needs the loopback server's own CA file; without it the
    // handshake would fail and the service would look offline even with an answer of 200.
    settings.trustedCaFile = server.caFilePath();
    settings.attemptTimeout = milliseconds(2000);
    ConnectivityService connectivity(settings);
    // From here on the sender starts passes by itself when the connection changes; the test never
    // calls pass().
    sender->watch(connectivity);
    keep(40, -std::chrono::minutes(1));

    const auto check = [&connectivity] {
        // The spy is created before the refresh, so a check that finishes at once is not missed.
        // The assertion leaves only this lambda, not the test.
        QSignalSpy finished(&connectivity, &ConnectivityService::checkFinished);
        connectivity.refreshConnectionStatus();
        ASSERT_TRUE(finished.wait(5000));
    };
    check();
    ASSERT_FALSE(connectivity.isOnline());
    EXPECT_EQ(server.requestCount(timePath()), 0) << "losing the connection starts nothing";
    reachable = true;
    check();
    // The pass runs on its own and nobody holds its task, so the test waits for its outcome, the
    // emptied store.
    EXPECT_TRUE(eventually([this] { return keptIds(kPhone).empty(); }));
    EXPECT_EQ(server.requestCount(takePath()), 1);
    check();
    // Gives a wrongly started pass the chance to run before the requests are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(timePath()), 1) << "staying online is no connection coming back";
}

} // namespace
} // namespace zendor::test
