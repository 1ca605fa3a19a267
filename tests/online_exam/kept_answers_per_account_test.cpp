// Kept online-exam answers on an installation two accounts share: A answers a running exam and
// logs out, B signs in. B's start check, B's exam page and B's saves see nothing of A's record,
// and the save that runs as A's page closes after the logout is still A's.
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "core/storage/account_storage.h"
#include "core/storage/logout.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/data/unfinished_online_exam_checker.h"
#include "features/online_exam/presentation/online_exam_start_controller.h"
#include "tests/test_support/await_task.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

using namespace online_exam;

const QString kPhoneA = QStringLiteral("09121234567");
const QString kPhoneB = QStringLiteral("09351112233");
constexpr qint64 kSharedExamId = 40;

class KeptAnswersPerAccountTest : public OnlineExamListsFixture {
protected:
    void SetUp() override
    {
        OnlineExamListsFixture::SetUp();
        serveJson(api(QStringLiteral("zendor-information/time")),
                  R"({"data":")" + kServerNow.toString(Qt::ISODate).toUtf8() + R"("})");
        for (qint64 id = 1; id <= 3; ++id)
            questions.push_back(question_bank::TestItemEntity{.id = id});
    }

    // What LoginController::storeSignIn leaves: the tokens, the flag and the account's number.
    void signIn(const QString& phone)
    {
        preferences->setAccessToken(QStringLiteral("access-") + phone);
        preferences->setRefreshToken(QStringLiteral("refresh-") + phone);
        preferences->setLoggedIn();
        preferences->setForAccount(AccountSession::current(), preference_keys::signedInAccount, accountNumber(phone));
    }

    // The logout's key removals finish before the test goes on.
    void logOut()
    {
        logout(*preferences, LogoutCollaborators{});
        runPostedEvents();
    }

    // The exam page's holder as its route makes it: for the account signed in now, on the
    // running exam's clock.
    std::shared_ptr<OnlineExamStartController> openExamPage()
    {
        auto controller = makeStart();
        awaitTask(controller->loadServerTime(kServerNow.addSecs(3600).toString(Qt::ISODate)));
        controller->cancelCountdown();
        return controller;
    }

    // Chooses `option` on the first question and lets the half-second save run.
    void answerFirst(OnlineExamStartController& controller, qint64 option)
    {
        controller.showQuestion(0);
        controller.answerQuestion(questions, option);
        controller.scheduleSave(kSharedExamId);
        clock.advance(OnlineExamStartController::kSaveDelay);
    }

    static OnlineExamAnswers answersOf(const OnlineExamStartController& controller)
    {
        return {controller.state().answers.begin(), controller.state().answers.end()};
    }

    bool unfinishedExam() const
    {
        return UnfinishedOnlineExamChecker(*preferences, [] { return kServerNow; }).hasUnfinishedOnlineExam();
    }

    std::vector<OnlineExamAnswers> keptAnswers(const QString& phone)
    {
        std::vector<OnlineExamAnswers> kept;
        for (const OnlineExamTempAnswer& record : pending->keptBy(phone))
            kept.push_back(record.answers.value_or(OnlineExamAnswers{}));
        return kept;
    }

    std::vector<question_bank::TestItemEntity> questions;
};

TEST_F(KeptAnswersPerAccountTest, TheNextAccountSeesNothingOfTheAnswersTheLastOneKept)
{
    signIn(kPhoneA);
    {
        const auto pageOfA = openExamPage();
        answerFirst(*pageOfA, 2);
    }
    ASSERT_TRUE(unfinishedExam()) << "A's running exam is offered to A";
    logOut();
    signIn(kPhoneB);

    EXPECT_FALSE(unfinishedExam()) << "A's unfinished exam is not offered to B";
    const auto pageOfB = openExamPage();
    EXPECT_EQ(pageOfB->restoreSavedAnswers(kSharedExamId, questions), std::nullopt);
    EXPECT_TRUE(answersOf(*pageOfB).empty()) << "B's page opens without A's answer";

    answerFirst(*pageOfB, 3);
    EXPECT_EQ(keptAnswers(kPhoneA), (std::vector<OnlineExamAnswers>{{{1, 2}}})) << "B's save leaves A's record";
    EXPECT_EQ(keptAnswers(kPhoneB), (std::vector<OnlineExamAnswers>{{{1, 3}}}));
    ASSERT_TRUE(pending->get());
    EXPECT_EQ(pending->get()->size(), 2U) << "each account keeps a record of the same exam";

    logOut();
    signIn(kPhoneA);
    EXPECT_TRUE(unfinishedExam());
    const auto backToA = openExamPage();
    backToA->restoreSavedAnswers(kSharedExamId, questions);
    EXPECT_EQ(answersOf(*backToA), (OnlineExamAnswers{{1, 2}})) << "A finds A's answer, not B's";
}

TEST_F(KeptAnswersPerAccountTest, TheSaveThatRunsAsThePageClosesAfterTheLogoutStaysTheOwners)
{
    signIn(kPhoneA);
    auto pageOfA = openExamPage();
    pageOfA->showQuestion(0);
    pageOfA->answerQuestion(questions, 4);
    pageOfA->scheduleSave(kSharedExamId);
    logOut();
    pageOfA.reset(); // the logout closes the page; its waiting save is written now
    signIn(kPhoneB);

    EXPECT_TRUE(pending->keptBy(std::nullopt).empty()) << "the record is not left without its owner";
    EXPECT_TRUE(pending->keptBy(kPhoneB).empty());
    EXPECT_FALSE(unfinishedExam());
    EXPECT_EQ(keptAnswers(kPhoneA), (std::vector<OnlineExamAnswers>{{{1, 4}}}));

    logOut();
    signIn(kPhoneA);
    EXPECT_TRUE(unfinishedExam());
}

TEST_F(KeptAnswersPerAccountTest, FinishingAnExamRemovesOnlyTheSignedInAccountsRecord)
{
    signIn(kPhoneA);
    answerFirst(*openExamPage(), 1);
    logOut();
    signIn(kPhoneB);
    answerFirst(*openExamPage(), 2);
    pending->remove(OnlineExamTempAnswer{.examId = kSharedExamId});
    EXPECT_TRUE(pending->keptBy(kPhoneB).empty());
    EXPECT_EQ(keptAnswers(kPhoneA), (std::vector<OnlineExamAnswers>{{{1, 1}}}));
}

} // namespace
} // namespace zendor::test
