// The kept answers as the next run reads them: every save is on disk before the event loop
// turns, so a crash or a quick second save loses nothing.
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "tests/test_support/await_task.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::online_exam;
namespace {

// Each case has two halves: an inner block saves through one AppPreferences and lets go of it,
// then a second one, opened on the same file and service, reads back. The saving half runs no
// event loop after its saves, so it shows what the saves themselves wrote.
class KeptAnswersOnDiskTest : public ::testing::Test {
protected:
    // Builds a new object on every call but from the same path and service, which is how one case
    // plays two runs of the program.
    std::shared_ptr<AppPreferences> openPreferences()
    {
        return awaitTask(
            AppPreferences::initPreferences({folder.filePath(QStringLiteral("preferences.json")), service}));
    }

    QTemporaryDir folder;
    // A new UUID for each fixture keeps the cases apart, while both opens within one case share
    // the name.
    const QString service = QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(KeptAnswersOnDiskTest, TwoSavesInOneTurnAreBothOnDiskForTheNextRun)
{
    {
        const auto preferences = openPreferences();
        PendingOnlineExamAnswers store(*preferences);
        EXPECT_TRUE(store.save(
            {.examId = 7, .endTime = QStringLiteral("2030-01-01T10:00:00Z"), .answers = OnlineExamAnswers{{5, 2}}}));
        EXPECT_TRUE(store.save({.examId = 8, .endTime = std::nullopt, .answers = OnlineExamAnswers{{3, 1}}}));
        // Exam 7 again, with one more answer. This must replace the first record in its place, so
        // three saves leave two records, exam 7 still ahead of exam 8.
        EXPECT_TRUE(store.save({.examId = 7,
                                .endTime = QStringLiteral("2030-01-01T10:00:00Z"),
                                .answers = OnlineExamAnswers{{5, 2}, {6, 4}}}));
        // No event loop turn: the next run starts from the file alone.
    }
    const auto nextRun = openPreferences();
    const auto kept = PendingOnlineExamAnswers(*nextRun).get();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2U);
    EXPECT_EQ(kept->at(0).examId, 7);
    EXPECT_EQ(kept->at(0).answers, (OnlineExamAnswers{{5, 2}, {6, 4}}));
    EXPECT_EQ(kept->at(1).examId, 8);
    EXPECT_EQ(kept->at(1).endTime, std::nullopt);
}

TEST_F(KeptAnswersOnDiskTest, EachAccountsRecordOfOneExamIsOnDiskWithItsOwner)
{
    // The two records differ only in the option for question 5, so nothing but the owner tells
    // whose is whose.
    const OnlineExamTempAnswer ofA{
        .examId = 7, .endTime = QStringLiteral("2030-01-01T10:00:00Z"), .answers = OnlineExamAnswers{{5, 2}}};
    const OnlineExamTempAnswer ofB{
        .examId = 7, .endTime = QStringLiteral("2030-01-01T10:00:00Z"), .answers = OnlineExamAnswers{{5, 4}}};
    {
        const auto preferences = openPreferences();
        PendingOnlineExamAnswers store(*preferences);
        preferences->setLoggedIn();
        preferences->setForAccount(AccountSession::current(), preference_keys::signedInAccount,
                                   accountNumber(QStringLiteral("09121234567")));
        EXPECT_TRUE(store.save(ofA));
        // The account changes by overwriting its number, without a logout. Each save has to take
        // the number stored at that moment.
        preferences->setForAccount(AccountSession::current(), preference_keys::signedInAccount,
                                   accountNumber(QStringLiteral("09351112233")));
        EXPECT_TRUE(store.save(ofB));
        // No event loop turn: the texts and their owners went in the same flush.
    }
    const auto nextRun = openPreferences();
    // The list must equal the plain encoding of both records in save order, so the owner has to be
    // kept outside these texts.
    EXPECT_EQ(nextRun->getStringList(preference_keys::tempOnlineExamAnswer),
              (QStringList{encodeTempAnswer(ofA), encodeTempAnswer(ofB)}))
        << "the records keep their form";
    PendingOnlineExamAnswers kept(*nextRun);
    // The number was signed in as 09121234567 and is asked for here without its leading zero.
    EXPECT_EQ(kept.keptBy(QStringLiteral("9121234567")), std::vector<OnlineExamTempAnswer>{ofA});
    EXPECT_EQ(kept.keptBy(QStringLiteral("9351112233")), std::vector<OnlineExamTempAnswer>{ofB});
}

} // namespace
} // namespace zendor::test
