/*
 * Checks that an exam result keeps its exact JSON text through decoding and encoding, and that the
 * store never half-applies a change. Results are kept as a list of JSON texts under one preference
 * key: saving appends, deleting takes one entry out, and grouping sorts the entries by major.
 * Tests of what reached the disk open the preferences a second time and read from there, while
 * tests of failure swap the folder for a plain file. The return value of a save or deletion tells
 * whether it was written.
 */
#include "core/storage/app_preferences.h"
#include "features/offline_exam/data/offline_exam_results_store.h"
#include "tests/offline_exam/exam_fixtures.h"
#include "tests/test_support/await_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::offline_exam;
namespace {

// A stored result as this application writes it: Persian, a real with a zero
// fraction, a repeating one, microseconds, nulls and a full question row.
QString storedText()
{
    // The row is encoded by its own toJson, while the text around it is typed by hand. Key order,
    // spacing and number forms below must match the encoder exactly, because the comparison is by
    // whole text.
    question_bank::TestItemData row;
    row.id = 7;
    row.quizPackage = 501;
    row.questionText = QStringLiteral("۱. پایتخت ایران کجاست؟");
    row.correctAnswer = 2;
    row.questionPrice = 0.0;
    row.favorite = false;
    const QString item = QString::fromStdString(row.toJson().dump());
    return QStringLiteral(R"({"testTakerName":"سارا","definedDuration":30,"duration":"00:12:05",)"
                          R"("eduLevelMajor":"دهم-ریاضی","totalQuestionsCount":3,"negativePoint":3,"correct":1,)"
                          R"("wrong":1,"noAnswer":1,"totalScore":33.333333333333336,)"
                          R"("startTime":"2026-12-16T09:05:07.123456","courses":[{"courseId":12,"name":"ریاضی",)"
                          R"("questionsCount":3,"weight":null,"score":50.0,"correct":1,"wrong":1,"noAnswer":1,)"
                          R"("balance":null,"testItems":[{"item":)") +
           item +
           QStringLiteral(R"(,"testPackageName":"بسته یک","courseName":"ریاضی"}]}],"testItems":[{"item":null,)"
                          R"("testPackageName":null,"courseName":null}],"answers":{"7":2,"8":1}})");
}

TEST(OfflineExamRecordsJsonTest, DecodingAndEncodingGiveTheStoredTextByteForByte)
{
    // A whole-text comparison catches what a field check would miss, such as 50.0 turning into 50
    // or a null field being dropped.
    const QString text = storedText();
    const auto result = OfflineExamResultModel::fromJsonText(text);
    EXPECT_EQ(result->toJsonText(), text);
    // QTime stops at milliseconds, so .123456 is split into 123 in the time and 456 beside it.
    // Without the second part the text could not be written back unchanged.
    EXPECT_EQ(result->startTime->extraMicroseconds, 456);
    EXPECT_EQ(result->startTime->local.time().msec(), 123);
    EXPECT_EQ(result->courses->front()->testItems->front()->item->questionText,
              QStringLiteral("۱. پایتخت ایران کجاست؟"));
}

TEST(OfflineExamRecordsJsonTest, StartTimeWritesMicrosecondsOnlyWhenPresent)
{
    // Three digits are written when no microseconds are left over, so :05 becomes :05.000. With
    // .600001 the remainder is 1 and must be padded to give six digits.
    OfflineExamResultModel result;
    result.startTime = ExamStartTime::fromIsoText("2026-01-02T03:04:05.600");
    EXPECT_EQ(result.toJson()["startTime"], "2026-01-02T03:04:05.600");
    result.startTime = ExamStartTime::fromIsoText("2026-01-02T03:04:05.600001");
    EXPECT_EQ(result.toJson()["startTime"], "2026-01-02T03:04:05.600001");
    result.startTime = ExamStartTime::fromIsoText("2026-01-02T03:04:05");
    EXPECT_EQ(result.toJson()["startTime"], "2026-01-02T03:04:05.000");
    // A result with nothing set still writes its 14 fields, each as null, instead of leaving them
    // out. A new field on the result changes this count.
    EXPECT_EQ(OfflineExamResultModel().toJsonText().count(QStringLiteral("null")), 14);
}

TEST(OfflineExamRecordsJsonTest, ValuesOfTheWrongKindFailTheWholeDecode)
{
    // Each text has one value of the wrong kind, at the top level or deep inside a lesson or
    // question. None may be skipped or converted: "30" is not taken for 30, and the keys of
    // answers must be whole numbers.
    const char* texts[] = {
        R"({"definedDuration":"30"})",
        R"({"totalQuestionsCount":2.5})",
        R"({"testTakerName":5})",
        R"({"totalScore":"50"})",
        R"({"startTime":12})",
        R"({"startTime":"yesterday"})",
        R"({"answers":{"x":1}})",
        R"({"answers":{"1.5":1}})",
        R"({"answers":{"7":"2"}})",
        R"({"courses":[{"weight":true}]})",
        R"({"courses":{}})",
        R"({"testItems":[{"item":{"id":"7"}}]})",
        R"({"testItems":[{"courseName":1}]})",
    };
    for (const char* text : texts)
        EXPECT_THROW(OfflineExamResultModel::fromJsonText(QString::fromUtf8(text)), json::KindError) << text;
    // Broken syntax only has to throw something, whereas a wrong kind must throw KindError.
    EXPECT_ANY_THROW(OfflineExamResultModel::fromJsonText("{not json"));
    // The one accepted widening: a whole number where a real is expected. The reverse, 2.5 for a
    // count, is among the failures above.
    const auto integerScore = OfflineExamResultModel::fromJsonText(R"({"totalScore":50})");
    EXPECT_DOUBLE_EQ(*integerScore->totalScore, 50.0);
}

class OfflineExamResultsStoreTest : public ::testing::Test {
protected:
    // Loads the preferences from the same path on each call, so a second call shows what was
    // written and not what the first object holds in memory.
    std::shared_ptr<AppPreferences> open()
    {
        return test::awaitTask(AppPreferences::initPreferences({filePath(), service}));
    }
    QString filePath() const { return dir.filePath("prefs/preferences.json"); }

    // Results made here differ only in name and major, so those two must differ wherever a test
    // needs to tell results apart.
    static OfflineExamResultPtr resultFor(const QString& name, const QString& major)
    {
        auto result = test::examOf({test::examLesson(1, 2, 1)}, 1);
        result->testTakerName = name;
        result->eduLevelMajor = major;
        return result;
    }
    static QStringList names(const std::vector<OfflineExamResultPtr>& results)
    {
        QStringList list;
        for (const auto& result : results)
            list << result->testTakerName.value_or("");
        return list;
    }

    // The folder becomes a plain file: nothing can be saved under it until it is a folder again.
    void blockWrites(const QString& folder)
    {
        // This also deletes the preferences already written. Whatever is found after unblocking
        // must therefore have been written again from memory.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    void blockWrites() { blockWrites(dir.filePath("prefs")); }
    // Removes only the blocking file. The folder is not put back, so the next save has to create
    // it.
    static void unblockWrites(const QString& folder) { ASSERT_TRUE(QFile::remove(folder)); }
    void unblockWrites() { unblockWrites(dir.filePath("prefs")); }

    QTemporaryDir dir;
    // A random name keeps whatever is stored under the service apart from other tests and runs.
    const QString service = "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString key = preference_keys::offlineExamResults;
};

TEST_F(OfflineExamResultsStoreTest, SavingTwoAndDeletingTheFirstLeavesTheSecond)
{
    auto prefs = open();
    // Nothing stored is nullopt and not an empty list, for reading and grouping alike, and a
    // deletion then reports false.
    EXPECT_EQ(readOfflineExamResults(*prefs), std::nullopt);
    EXPECT_EQ(groupOfflineExamResultsByMajor(*prefs), std::nullopt);
    EXPECT_FALSE(deleteOfflineExamResult(*prefs, resultFor("a", "m"), AccountSession::current()));

    const auto a = resultFor("a", "m");
    const auto b = resultFor("b", "m");
    EXPECT_TRUE(saveOfflineExamResult(*prefs, a, AccountSession::current()));
    EXPECT_TRUE(saveOfflineExamResult(*prefs, b, AccountSession::current()));
    EXPECT_FALSE(saveOfflineExamResult(*prefs, nullptr, AccountSession::current()));
    EXPECT_TRUE(deleteOfflineExamResult(*prefs, a, AccountSession::current()));

    const auto results = readOfflineExamResults(*open());
    ASSERT_TRUE(results);
    EXPECT_EQ(names(*results), QStringList{"b"});
    // Compares addresses: the result read back is a new object decoded from text, not the one that
    // was saved.
    EXPECT_NE(results->front(), b);
}

TEST_F(OfflineExamResultsStoreTest, TwoSavesInOneTurnAreBothOnDisk)
{
    {
        // The block ends the first preferences object before the file is read again. The second
        // save must not overwrite or lose the first, though no event loop turn is awaited between
        // them.
        auto prefs = open();
        ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("a", "m"), AccountSession::current()));
        ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("b", "m"), AccountSession::current()));
    }
    EXPECT_EQ(names(*readOfflineExamResults(*open())), (QStringList{"a", "b"}));
}

TEST_F(OfflineExamResultsStoreTest, AFileThatCannotBeWrittenIsReported)
{
    auto prefs = open();
    ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("a", "m"), AccountSession::current()));
    blockWrites();
    EXPECT_FALSE(saveOfflineExamResult(*prefs, resultFor("b", "m"), AccountSession::current()));
}

TEST_F(OfflineExamResultsStoreTest, AFailedSaveChangesNothingSoItsRetryStoresTheResultOnce)
{
    // Covers a store with no list yet and one that already has an entry, since undoing a failed
    // save means something different in each.
    const struct {
        const char* name;
        QStringList savedBefore;
    } cases[] = {{"the first result", {}}, {"after another", {"a"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir own;
        // The preferences sit one level down, so that the prefs folder can be replaced by a file
        // while the temporary folder stays.
        auto prefs = test::awaitTask(AppPreferences::initPreferences({own.filePath("prefs/p.json"), service}));
        for (const QString& name : c.savedBefore)
            ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor(name, "m"), AccountSession::current()));
        const auto b = resultFor("b", "m");
        blockWrites(own.filePath("prefs"));
        EXPECT_FALSE(saveOfflineExamResult(*prefs, b, AccountSession::current()));
        // After a failed first save there may be no list at all, so nullopt and an empty list are
        // both taken as nothing saved.
        EXPECT_EQ(names(readOfflineExamResults(*prefs).value_or(std::vector<OfflineExamResultPtr>{})), c.savedBefore);

        unblockWrites(own.filePath("prefs"));
        ASSERT_TRUE(saveOfflineExamResult(*prefs, b, AccountSession::current()));
        auto reopened = test::awaitTask(AppPreferences::initPreferences({own.filePath("prefs/p.json"), service}));
        // Had the failed attempt stayed in memory, the retry would store b twice: a, b, b instead
        // of a, b.
        EXPECT_EQ(names(*readOfflineExamResults(*reopened)), QStringList(c.savedBefore) << "b");
        ASSERT_TRUE(deleteOfflineExamResult(*prefs, b, AccountSession::current()));
        EXPECT_EQ(names(*readOfflineExamResults(*prefs)), c.savedBefore);
    }
}

TEST_F(OfflineExamResultsStoreTest, AFailedDeletionKeepsTheResultForTheNextWrite)
{
    auto prefs = open();
    const auto a = resultFor("a", "m");
    ASSERT_TRUE(saveOfflineExamResult(*prefs, a, AccountSession::current()));
    ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("b", "m"), AccountSession::current()));
    blockWrites();
    // The deletion is refused because it cannot be written, so a has to return to the list held in
    // memory, at its old place before b.
    EXPECT_FALSE(deleteOfflineExamResult(*prefs, a, AccountSession::current()));
    unblockWrites();
    // The next write carries the whole kept list: the failed deletion is not in it.
    ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("c", "m"), AccountSession::current()));
    EXPECT_EQ(names(*readOfflineExamResults(*open())), (QStringList{"a", "b", "c"}));
}

TEST_F(OfflineExamResultsStoreTest, ADeletionRemovesOneCopyOfAResultStoredTwice)
{
    // As a failed save and its retry left it in earlier versions.
    auto prefs = open();
    const auto twice = resultFor("a", "m");
    // Sets the list directly to get the same text in twice. The first deletion turns a, b, a into
    // b, a, so the earliest copy goes; the second leaves b.
    prefs->setForAccount(AccountSession::current(), key,
                         QStringList{twice->toJsonText(), resultFor("b", "m")->toJsonText(), twice->toJsonText()});
    ASSERT_TRUE(deleteOfflineExamResult(*prefs, twice, AccountSession::current()));
    EXPECT_EQ(names(*readOfflineExamResults(*open())), (QStringList{"b", "a"}));
    ASSERT_TRUE(deleteOfflineExamResult(*prefs, twice, AccountSession::current()));
    EXPECT_EQ(names(*readOfflineExamResults(*open())), QStringList{"b"});
    // Not stored any more: nothing is left to delete, and nothing else goes.
    EXPECT_TRUE(deleteOfflineExamResult(*prefs, twice, AccountSession::current()));
    EXPECT_EQ(names(*readOfflineExamResults(*open())), QStringList{"b"});
}

TEST_F(OfflineExamResultsStoreTest, AHeldValueThatIsNotAListIsLeftAlone)
{
    auto prefs = open();
    // The stored value has another kind than the store expects. Saving and deleting both refuse
    // rather than replace it, so the string must still be there afterwards.
    prefs->setForAccount(AccountSession::current(), key, QStringLiteral("not a list"));
    EXPECT_FALSE(saveOfflineExamResult(*prefs, resultFor("a", "m"), AccountSession::current()));
    EXPECT_FALSE(deleteOfflineExamResult(*prefs, resultFor("a", "m"), AccountSession::current()));
    EXPECT_EQ(prefs->getString(key), "not a list");
    EXPECT_EQ(groupOfflineExamResultsByMajor(*prefs), std::nullopt);
}

TEST_F(OfflineExamResultsStoreTest, GroupingSkipsABadElementWhichReadingRefuses)
{
    auto prefs = open();
    ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("1", "A"), AccountSession::current()));
    // Puts an undecodable text between good ones. The two saves after it must still succeed, so
    // appending cannot depend on decoding what is already there.
    prefs->setForAccount(AccountSession::current(), key, prefs->getStringList(key).value() << "{broken");
    ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("2", "B"), AccountSession::current()));
    ASSERT_TRUE(saveOfflineExamResult(*prefs, resultFor("3", "A"), AccountSession::current()));

    // Reading gives the full list or throws, while grouping passes over the bad entry and still
    // returns the three good results in two groups.
    EXPECT_ANY_THROW(readOfflineExamResults(*prefs));
    const auto groups = groupOfflineExamResultsByMajor(*prefs);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(0).major, "A");
    EXPECT_EQ(names(groups->at(0).results), (QStringList{"1", "3"}));
    EXPECT_EQ(groups->at(1).major, "B");
    EXPECT_EQ(names(groups->at(1).results), QStringList{"2"});
    // Three good texts and the broken one: skipping it while grouping must not remove it from the
    // store.
    EXPECT_EQ(prefs->getStringList(key)->size(), 4);
}

} // namespace
} // namespace zendor
