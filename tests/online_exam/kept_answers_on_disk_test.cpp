// The kept answers as the next run reads them: every save is on disk before the event loop
// turns, so a crash or a quick second save loses nothing.
#include "core/storage/app_preferences.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace zendor::test {
namespace {

class KeptAnswersOnDiskTest : public ::testing::Test {
protected:
    std::shared_ptr<AppPreferences> openPreferences()
    {
        return awaitTask(
            AppPreferences::initPreferences({folder.filePath(QStringLiteral("preferences.json")), service}));
    }

    QTemporaryDir folder;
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

} // namespace
} // namespace zendor::test
