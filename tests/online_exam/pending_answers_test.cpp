// The answers kept on the device for online exams, over real preferences on disk.
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/data/unfinished_online_exam_checker.h"
#include "tests/test_support/await_task.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::online_exam;
namespace {

// Each test gets its own temporary folder and a fresh random suffix in the name it opens the
// preferences with, so nothing stored by one test is met by another. Within one test the
// preferences are shared, so loops over several cases must clear or overwrite the keys themselves.
class PendingAnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        preferences = awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    }

    // The default end leaves 1 h 1 min 1 s when a test sets its clock to 12:00 on that day at the
    // same offset, so such records count as still running.
    static OnlineExamTempAnswer record(qint64 examId, OnlineExamAnswers answers = {{5, 2}},
                                       QString end = QStringLiteral("2023-10-07T13:01:01+03:30"))
    {
        return {.examId = examId, .endTime = std::move(end), .answers = std::move(answers)};
    }

    // Reads the raw list instead of going through the store, so texts that the store skips, such
    // as "garbage", can be counted too.
    std::optional<QStringList> storedTexts()
    {
        return preferences->getStringList(preference_keys::tempOnlineExamAnswer);
    }

    // What the sign-in leaves for the account: the flag and its number.
    void signIn(const QString& phone)
    {
        preferences->setLoggedIn();
        // The phone is stored in the form accountNumber() gives it, which lets the tests sign in
        // with one spelling and look records up with another.
        preferences->setForAccount(AccountSession::current(), preference_keys::signedInAccount, accountNumber(phone));
    }

    // Builds a new store for each call, so the ids come from what the preferences hold and not
    // from a store the test already has. An empty phone asks for the records that belong to no
    // account, and -1 marks a record without an exam id.
    std::vector<qint64> keptIds(const std::optional<QString>& phone)
    {
        std::vector<qint64> ids;
        for (const OnlineExamTempAnswer& record : PendingOnlineExamAnswers(*preferences).keptBy(phone))
            ids.push_back(record.examId.value_or(-1));
        return ids;
    }

    // Declared before the preferences because members are destroyed in reverse order: the fixture
    // lets go of the preferences before the folder is deleted.
    QTemporaryDir folder;
    std::shared_ptr<AppPreferences> preferences;
};

TEST_F(PendingAnswersTest, TheJsonFormIsExactAndReadsBack)
{
    const OnlineExamTempAnswer kept = record(7, {{5, 2}, {3, 1}});
    const QString text = encodeTempAnswer(kept);
    // Question 5 stays before question 3, as it was given, so an encoder that sorted the questions
    // would fail here.
    EXPECT_EQ(text, QStringLiteral(R"({"examId":7,"endTime":"2023-10-07T13:01:01+03:30","answers":{"5":2,"3":1}})"));
    EXPECT_EQ(decodeTempAnswer(text), kept);
    // A record with nothing set still writes all three keys, each as null.
    EXPECT_EQ(encodeTempAnswer({}), QStringLiteral(R"({"examId":null,"endTime":null,"answers":null})"));

    // An earlier version also wrote the exam's question list; the record still reads.
    EXPECT_EQ(decodeTempAnswer(QStringLiteral(R"({"examId":7,"endTime":"2023-10-07T13:01:01+03:30",)"
                                              R"("answers":{"5":2,"3":1},"questionIds":[5,4,3]})")),
              kept);
}

TEST_F(PendingAnswersTest, UnreadableFormsAreRefused)
{
    // Each text breaks one thing: an array in place of the object, an exam id as text, a question
    // key that is no number, a chosen answer as text, answers as an array, and no JSON at all.
    for (const char* text : {R"([1])", R"({"examId":"7"})", R"({"answers":{"x":1}})", R"({"answers":{"5":"2"}})",
                             R"({"answers":[1]})", "not json"}) {
        SCOPED_TRACE(text);
        EXPECT_ANY_THROW(decodeTempAnswer(QString::fromUtf8(text)));
    }
}

TEST_F(PendingAnswersTest, SavingAnExamAgainReplacesItInItsPlace)
{
    PendingOnlineExamAnswers store(*preferences);
    store.save(record(7));
    store.save(record(8));
    store.save(record(7, {{9, 4}}));
    const auto records = store.get();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    // The whole record is compared, so the earlier choice 5→2 must be gone: a second save replaces
    // the answers and does not merge them.
    EXPECT_EQ(records->at(0), record(7, {{9, 4}}));
    EXPECT_EQ(records->at(1).examId, 8);
}

TEST_F(PendingAnswersTest, RemovingTheLastRecordRemovesTheKey)
{
    PendingOnlineExamAnswers store(*preferences);
    store.save(record(7));
    store.save(record(8));
    store.remove(record(7));
    // get() gives an empty optional once nothing readable is left, so this must hold before the
    // next line dereferences it.
    ASSERT_TRUE(store.get());
    EXPECT_EQ(store.get()->front().examId, 8) << "finishing one exam leaves the other's record";
    store.remove(record(8));
    EXPECT_FALSE(store.get());
    EXPECT_FALSE(preferences->containsKey(preference_keys::tempOnlineExamAnswer));
    // Removing nothing while the key is absent must not bring the key back, for instance as an
    // empty list.
    store.remove(std::nullopt);
    EXPECT_FALSE(preferences->containsKey(preference_keys::tempOnlineExamAnswer));
}

TEST_F(PendingAnswersTest, AnUnreadableTextHidesNothingElseAndStays)
{
    // Written past the store, since save() takes a record and could not put an unreadable text
    // there.
    preferences->setStringList(preference_keys::tempOnlineExamAnswer,
                               {encodeTempAnswer(record(7)), QStringLiteral("garbage")});
    PendingOnlineExamAnswers store(*preferences);
    const auto records = store.get();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 1u);
    store.remove(record(7));
    // The key outlives its last readable record here, so an empty get() does not prove that the
    // key is gone.
    EXPECT_EQ(storedTexts(), QStringList{QStringLiteral("garbage")});
    EXPECT_FALSE(store.get());
}

TEST_F(PendingAnswersTest, TheCheckKeepsExamsEndingASecondOrMoreAheadAndDeletesTheRestUnsent)
{
    const QDateTime now = QDateTime::fromString(QStringLiteral("2024-05-01T10:00:00Z"), Qt::ISODate);
    // The limit is one full second: 1000 ms ahead is unfinished, 900 ms is not. The fractions need
    // ISODateWithMs, because plain ISODate would write the 900 ms end as the current second. A
    // missing or unreadable end counts as ended.
    const struct {
        std::optional<QString> end;
        bool unfinished;
    } cases[] = {
        {now.addSecs(5).toString(Qt::ISODate), true},
        {now.addMSecs(1000).toString(Qt::ISODateWithMs), true},
        {now.addMSecs(900).toString(Qt::ISODateWithMs), false},
        {now.addSecs(-60).toString(Qt::ISODate), false},
        {std::nullopt, false},
        {QStringLiteral("not a time"), false},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.end.value_or(QStringLiteral("none")).toStdString());
        PendingOnlineExamAnswers store(*preferences);
        store.clear();
        // No phone is given and nobody is signed in, so both records stay unowned and
        // keptIds(std::nullopt) finds them.
        store.save({.examId = 7, .endTime = given.end, .answers = OnlineExamAnswers{}});
        store.save({.examId = 8, .endTime = now.addSecs(3600).toString(Qt::ISODate), .answers = OnlineExamAnswers{}});
        UnfinishedOnlineExamChecker checker(*preferences, [now] { return now; });
        // The question is also what deletes the ended records, so the ids below must be read after
        // it.
        EXPECT_TRUE(checker.hasUnfinishedOnlineExam()) << "exam 8 still runs";
        EXPECT_EQ(keptIds(std::nullopt), given.unfinished ? (std::vector<qint64>{7, 8}) : (std::vector<qint64>{8}));
        // With exam 8 out of the way, the second answer depends on whether exam 7 survived the
        // first check.
        store.remove(record(8));
        EXPECT_EQ(UnfinishedOnlineExamChecker(*preferences, [now] { return now; }).hasUnfinishedOnlineExam(),
                  given.unfinished);
    }
}

TEST_F(PendingAnswersTest, NoDeviceClockDeletesARunningExamsAnswersAndAServerReadingDeletesAnEndedOnes)
{
    const QDateTime serverNow = QDateTime::fromString(QStringLiteral("2024-05-01T10:00:00Z"), Qt::ISODate);
    constexpr qint64 kRunning = 7;
    constexpr qint64 kEnded = 8;
    constexpr qint64 kLongEnded = 9;
    // The skew moves the device clock alone. At "1 h fast" exam 7 seems over for 55 minutes and
    // exam 8 for 62, yet both must stay; at "1 h slow" exam 9 still ended 47 hours ago and goes.
    const struct {
        const char* clock;
        qint64 skewSeconds;
    } cases[] = {{"right", 0}, {"10 min fast", 600}, {"1 h fast", 3600}, {"1 h slow", -3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        PendingOnlineExamAnswers store(*preferences);
        store.clear();
        store.save({.examId = kRunning,
                    .endTime = serverNow.addSecs(300).toString(Qt::ISODate),
                    .answers = OnlineExamAnswers{{5, 2}}});
        store.save({.examId = kEnded,
                    .endTime = serverNow.addSecs(-120).toString(Qt::ISODate),
                    .answers = OnlineExamAnswers{{5, 1}}});
        store.save({.examId = kLongEnded,
                    .endTime = serverNow.addDays(-2).toString(Qt::ISODate),
                    .answers = OnlineExamAnswers{{5, 3}}});
        const QDateTime device = serverNow.addSecs(c.skewSeconds);
        // Before a server reading, a check over this clock spares ends that are only recently
        // past. The other tests pass a plain function, whose time is taken as exact: there an end
        // 60 seconds past is deleted at once.
        ExamClock examClock([device] { return device; });
        deleteEndedExamsAtEachServerReading(examClock, preferences);

        // The start check, offline: no reading has corrected the clock.
        EXPECT_TRUE(UnfinishedOnlineExamChecker(*preferences, examClock).hasUnfinishedOnlineExam());
        EXPECT_EQ(keptIds(std::nullopt), (std::vector<qint64>{kRunning, kEnded}))
            << "only an end days past is deleted on the device clock alone";

        // No check runs between this reading and the next expectation, so the deletion of exam 8
        // comes from the hook set up above, which has to be in place first.
        examClock.setServerTime(serverNow); // the exam list or page reads the server's time
        EXPECT_EQ(keptIds(std::nullopt), (std::vector<qint64>{kRunning})) << "the reading shows the other ended";
        // With the clock corrected, even a device running an hour fast must not cost exam 7 its
        // answers.
        EXPECT_TRUE(UnfinishedOnlineExamChecker(*preferences, examClock).hasUnfinishedOnlineExam());
        EXPECT_EQ(keptIds(std::nullopt), (std::vector<qint64>{kRunning}));
    }
}

TEST_F(PendingAnswersTest, TheCheckDeletesOnlyTheSignedInAccountsEndedAnswers)
{
    const QDateTime now = QDateTime::fromString(QStringLiteral("2024-05-01T10:00:00Z"), Qt::ISODate);
    const QString ended = now.addSecs(-60).toString(Qt::ISODate);
    PendingOnlineExamAnswers store(*preferences);
    ASSERT_TRUE(
        store.save({.examId = 7, .endTime = ended, .answers = OnlineExamAnswers{}}, QStringLiteral("9121234567")));
    ASSERT_TRUE(
        store.save({.examId = 8, .endTime = ended, .answers = OnlineExamAnswers{}}, QStringLiteral("9351112233")));
    // The leading zero is deliberate: the record was saved under the ten digits, and both
    // spellings must name the same account.
    signIn(QStringLiteral("09121234567"));

    EXPECT_FALSE(UnfinishedOnlineExamChecker(*preferences, [now] { return now; }).hasUnfinishedOnlineExam());
    EXPECT_TRUE(keptIds(QStringLiteral("9121234567")).empty());
    EXPECT_EQ(keptIds(QStringLiteral("9351112233")), (std::vector<qint64>{8}))
        << "another account's record waits for it";
}

TEST_F(PendingAnswersTest, TheOwnersKeptBeforeAsAnObjectOfExamsAreRead)
{
    // As an installation from before keeps them: exam id → the profile's phone at the save.
    preferences->setStringList(preference_keys::tempOnlineExamAnswer,
                               {encodeTempAnswer(record(7)), encodeTempAnswer(record(8)), QStringLiteral("garbage"),
                                encodeTempAnswer(record(9))});
    // The object is keyed by exam id and not by position, and it leaves out exam 9. The two phones
    // are spelled differently, yet both are found below by other spellings.
    preferences->setString(preference_keys::tempOnlineExamAnswerOwner,
                           QStringLiteral(R"({"7":"09121234567","8":"+98 935 111 2233"})"));
    // The same account as 09121234567, in Persian digits and with the country code 98.
    signIn(QStringLiteral("۹۸۹۱۲۱۲۳۴۵۶۷"));
    const QDateTime now = QDateTime::fromString(QStringLiteral("2023-10-07T12:00:00+03:30"), Qt::ISODate);

    // These three lookups must come before the check, which hands the unowned exam 9 to the
    // signed-in account.
    EXPECT_EQ(keptIds(QStringLiteral("9121234567")), (std::vector<qint64>{7}));
    EXPECT_EQ(keptIds(QStringLiteral("09351112233")), (std::vector<qint64>{8}));
    EXPECT_EQ(keptIds(std::nullopt), (std::vector<qint64>{9})) << "an exam the object names no one for is unowned";
    EXPECT_TRUE(UnfinishedOnlineExamChecker(*preferences, [now] { return now; }).hasUnfinishedOnlineExam());

    // The account's save replaces its own record in its place and writes the owners anew.
    PendingOnlineExamAnswers store(*preferences);
    ASSERT_TRUE(store.save(record(7, {{6, 1}})));
    // Exam and owner together identify a record. Exam 8 is already kept for the other account, so
    // this save appends a fifth text instead of replacing the second.
    ASSERT_TRUE(store.save(record(8, {{6, 3}})));
    const auto stored = storedTexts();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 5);
    EXPECT_EQ(stored->at(0), encodeTempAnswer(record(7, {{6, 1}})));
    EXPECT_EQ(stored->at(1), encodeTempAnswer(record(8))) << "the other account's record of exam 8 stays as it was";
    EXPECT_EQ(stored->at(2), QStringLiteral("garbage"));
    EXPECT_EQ(stored->at(4), encodeTempAnswer(record(8, {{6, 3}})));
    // The ids follow the stored places 0, 3 and 4.
    EXPECT_EQ(keptIds(QStringLiteral("09121234567")), (std::vector<qint64>{7, 9, 8}))
        << "the unowned record went to the account whose check first met it";
    EXPECT_EQ(keptIds(QStringLiteral("9351112233")), (std::vector<qint64>{8}));
    EXPECT_TRUE(keptIds(std::nullopt).empty());
}

TEST_F(PendingAnswersTest, AnswersWhoseOwnerCannotBeReadGoToTheFirstAccountWhoseCheckMeetsThem)
{
    const QDateTime now = QDateTime::fromString(QStringLiteral("2023-10-07T12:00:00+03:30"), Qt::ISODate);
    // The first two forms give no usable owner list, so all three exams are free to take. The
    // third has one entry per text: exam 7 belongs to the other account, while "someone" and null
    // name nobody, leaving 8 and 9.
    const struct {
        const char* owners;
        std::vector<qint64> taken;
    } cases[] = {
        {"not json", {7, 8, 9}},
        {R"(["09121234567"])", {7, 8, 9}}, // not one per text
        {R"(["09351112233", "someone", null])", {8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owners);
        // Both keys are written anew in each round, which undoes the owners assigned in the round
        // before.
        preferences->setStringList(
            preference_keys::tempOnlineExamAnswer,
            {encodeTempAnswer(record(7)), encodeTempAnswer(record(8)), encodeTempAnswer(record(9))});
        preferences->setString(preference_keys::tempOnlineExamAnswerOwner, QString::fromUtf8(c.owners));
        signIn(QStringLiteral("09121234567"));

        EXPECT_TRUE(UnfinishedOnlineExamChecker(*preferences, [now] { return now; }).hasUnfinishedOnlineExam());
        EXPECT_EQ(keptIds(QStringLiteral("09121234567")), c.taken);
        EXPECT_TRUE(keptIds(std::nullopt).empty()) << "nothing stays nobody's";

        signIn(QStringLiteral("09351112233"));
        // The answer covers the signed-in account's records alone. The second account has a
        // running exam just in the third case, where exam 7 was its own from the start.
        EXPECT_TRUE(UnfinishedOnlineExamChecker(*preferences, [now] { return now; }).hasUnfinishedOnlineExam() ==
                    (c.taken.size() < 3));
        EXPECT_EQ(keptIds(QStringLiteral("09121234567")), c.taken) << "taken once, by the first account only";
    }
}

} // namespace
} // namespace zendor::test
