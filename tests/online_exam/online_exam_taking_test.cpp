// Taking an online exam: the question records, the exam page's holder (answers, their kept
// copy, the countdown on the server's clock, the one submission) against a loopback server.
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "features/online_exam/api/data/online_exam_test_model.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/presentation/online_exam_answer_grid.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/online_exam/presentation/online_exam_start_controller.h"
#include "tests/test_support/await_task.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace online_exam;
using std::chrono::milliseconds;

// Builds a valid question with one option and replaces or adds the given keys. A value is replaced
// whole and not merged, so {"option_1", 5} removes the default object altogether.
Json question(Json overrides)
{
    Json item = Json{{"id", 1}, {"question_text", "متن"}, {"option_1", Json{{"id", 11}, {"text", "الف"}}}};
    for (auto& [key, value] : overrides.items())
        item[key] = value;
    return item;
}

TEST(OnlineExamQuestionRecordsTest, DecodesThePackageKindsAndNormalisesTheContents)
{
    // Each item tries one form: a package given as a number, a package with a text grade, a
    // package with a numeric grade, and an option that arrives as JSON text instead of an object.
    const Json array = Json::array(
        {question({{"id", 1}, {"quiz_package", 12}, {"option_3", Json::object()}, {"Lesson_coefficient", 3}}),
         question({{"id", 2},
                   {"quiz_package",
                    Json{{"id", 4}, {"title", "بسته"}, {"category", {{"grade", "x"}, {"field", nullptr}}}}}}),
         question({{"id", 3}, {"quiz_package", Json{{"id", 5}, {"category", {{"grade", 5}}}}}}),
         question({{"id", 4}, {"option_2", R"({"id":22,"text":"ب"})"}})});
    // The records hold each option as text, whichever way it came. Reading that text into a
    // content is left to toTestItemListEntity() below.
    const OnlineExamTestListModel model = OnlineExamTestListModel::fromServerJson(array);
    ASSERT_EQ(model.data.size(), 4U);
    const auto& first = model.data[0];
    EXPECT_EQ(first.quizPackage, 12);
    EXPECT_EQ(first.quizPackageInfo, nullptr);
    EXPECT_EQ(first.option3, std::nullopt) << "an empty object is no content";
    EXPECT_EQ(first.lessonCoefficient, 3) << "the coefficient's key starts with a capital L";
    ASSERT_NE(model.data[1].quizPackageInfo, nullptr);
    EXPECT_EQ(model.data[1].quizPackage, std::nullopt);
    ASSERT_TRUE(model.data[1].quizPackageInfo->category);
    EXPECT_TRUE(model.data[1].quizPackageInfo->category->examCategory) << "grade text, field null: the exam's own";
    ASSERT_TRUE(model.data[2].quizPackageInfo->category);
    EXPECT_TRUE(model.data[2].quizPackageInfo->category->dbCategory) << "a numeric grade is a catalogue category";
    EXPECT_EQ(model.data[3].option2, QStringLiteral(R"({"id":22,"text":"ب"})")) << "a JSON text stays as it came";

    const TestItemListEntity entity = toTestItemListEntity(model);
    EXPECT_EQ(entity.items[0].option3, QuestionContent{}) << "no content maps to an empty one";
    EXPECT_EQ(entity.items[3].option2->text, QStringLiteral("ب"));
    // The default option came as an object, was held as text and is read back here with its id
    // intact.
    EXPECT_EQ(entity.items[0].option1->id, 11);
}

TEST(OnlineExamQuestionRecordsTest, EncodingAndDecodingAgainGivesAnEqualRecord)
{
    const Json package = Json::parse(R"({"id":4,"category":{"id":2,"title":"ریاضی","parent":null}})");
    Json item = question({{"quiz_package", package}});
    item["question_attachment"] = Json{{"id", 9}};
    const OnlineExamTestListModel model = OnlineExamTestListModel::fromServerJson(Json::array({item}));
    const Json encoded = model.data[0].toJson();
    // This checks that the fields keep the order they were written in. In an object sorted by key,
    // the capital L of "Lesson_coefficient" would come before "id".
    EXPECT_EQ(encoded.begin().key(), "id");
    EXPECT_TRUE(encoded.contains("Lesson_coefficient"));
    const OnlineExamTestItemModel again = OnlineExamTestItemModel::fromJson(encoded);
    EXPECT_EQ(again, model.data[0]) << "a content already held as text is not encoded twice";
    // The package is held by pointer, so the pointed-to values are compared here in their own
    // right.
    EXPECT_EQ(*again.quizPackageInfo, *model.data[0].quizPackageInfo);
    EXPECT_EQ(toExamQuestion(again), toExamQuestion(model.data[0]))
        << "contents read from the answer's objects map as their kept texts do";
}

TEST(OnlineExamQuestionRecordsTest, AValueOfAnotherKindFailsTheWholeAnswer)
{
    // Each row spoils one value by giving it another kind, such as "1" where the number 1 belongs.
    // No value is converted, and one bad question rejects the list as a whole.
    const struct {
        const char* name;
        Json item;
    } cases[] = {
        {"text id", question({{"id", "1"}})},
        {"number as content", question({{"option_1", 5}})},
        {"text id inside a content", question({{"option_1", Json{{"id", "11"}}}})},
        {"text package", question({{"quiz_package", "12"}})},
        {"number as text", question({{"question_text", 3}})},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        EXPECT_THROW(OnlineExamTestListModel::fromServerJson(Json::array({given.item})), std::exception);
    }
    // Any text passes the decoding, because it is kept unread. The error comes one step later, in
    // the mapping, so a caller has to expect failures from both steps.
    const auto notAnObject =
        OnlineExamTestListModel::fromServerJson(Json::array({question({{"option_4", "not json"}})}));
    EXPECT_THROW(toTestItemListEntity(notAnObject), std::exception) << "a content text that is no object fails";
}

TEST(OnlineExamQuestionRecordsTest, QuestionsAreNumberedFromOne)
{
    // The third question is left without text on purpose.
    std::vector<TestItemEntity> questions(3);
    questions[0].questionText = QStringLiteral("اول");
    questions[1].questionText = QStringLiteral("دوم");
    const auto numbered = numberedExamQuestions(questions);
    EXPECT_EQ(numbered[0].questionText, QStringLiteral("1. اول"));
    EXPECT_EQ(numbered[1].questionText, QStringLiteral("2. دوم"));
    EXPECT_EQ(numbered[2].questionText, QStringLiteral("3. ")) << "a question without text keeps its number";
}

TEST(OnlineExamAnswerGridTest, HeadersMarkTheFirstQuestionOfEachLesson)
{
    // The headers depend on the lesson alone, so the questions carry nothing else.
    const auto lessons = [](std::vector<std::optional<QString>> names) {
        std::vector<TestItemEntity> questions;
        for (auto& name : names)
            questions.push_back(TestItemEntity{.lessonCategory = name});
        return questions;
    };
    const QString a = QStringLiteral("ریاضی");
    const QString b = QStringLiteral("فیزیک");
    // There is one entry for each question: the repeated lesson gives an empty entry, and the
    // change to the next lesson gives its name.
    EXPECT_EQ(answerGridHeaders(lessons({a, a, b})), (std::vector<std::optional<QString>>{a, std::nullopt, b}));
    // Three questions give two entries, because the two without a lesson fall together. The list
    // no longer matches the questions one to one, and the difference in length is what tells the
    // grid to leave headers out.
    EXPECT_EQ(answerGridHeaders(lessons({std::nullopt, std::nullopt, a})).size(), 2U)
        << "questions without a lesson collapse, so the grid shows no headers";
}

TEST(OnlineExamTimeTextTest, HoursAreUnboundedAndFractionsDropped)
{
    // 3,909,700 ms are 3,909 whole seconds: 3,600 for the hour, 300 for five minutes and 9 left
    // over. The remaining 700 ms are dropped, not rounded up.
    EXPECT_EQ(formatRemainingTime(milliseconds(3909700)), QStringLiteral("01:05:09"));
    EXPECT_EQ(formatRemainingTime(std::chrono::hours(27)), QStringLiteral("27:00:00"));
    EXPECT_EQ(formatRemainingTime(milliseconds(0)), QStringLiteral("00:00:00"));
}

TEST(OnlineExamAnswerListTest, AnsweredInMapOrderThenTheRestWithNullInQuestionOrder)
{
    std::vector<TestItemEntity> questions;
    for (qint64 id = 1; id <= 5; ++id)
        questions.push_back(TestItemEntity{.id = id});
    // The map keeps the order in which its keys were put in, so 5 comes before 3. The list starts
    // with these two and then goes through the unanswered questions 1, 2 and 4.
    const model::ImmutableMap<qint64, qint64> answers{{5, 2}, {3, 1}};
    EXPECT_EQ(examAnswerList(answers, questions).dump(),
              R"([{"id":5,"answer":2},{"id":3,"answer":1},{"id":1,"answer":null},{"id":2,"answer":null},)"
              R"({"id":4,"answer":null}])");
    EXPECT_EQ(examAnswerList({}, questions).size(), 5U);
}

// Each test drives one controller with five questions whose ids are 1 to 5. The listener writes
// down the states it is given, so a test can look at the course of a countdown as well as at its
// last state.
class OnlineExamTakingTest : public OnlineExamListsFixture {
protected:
    void SetUp() override
    {
        OnlineExamListsFixture::SetUp();
        controller = makeStart();
        // The two lists grow together, so the same index in both belongs to the same state; a
        // state without a time adds an empty text. The listener is tied to the controller and ends
        // with it.
        controller->listen(controller.get(), [this](const OnlineExamStartState& state) {
            statuses.push_back(state.status);
            times.push_back(state.time.value_or(QString()));
        });
        for (qint64 id = 1; id <= 5; ++id)
            questions.push_back(TestItemEntity{.id = id});
    }

    static QString timePath() { return api(QStringLiteral("zendor-information/time")); }
    static QString takePath() { return api(QStringLiteral("exam/take-exam")); }

    // The server's clock reads `serverNow`; the exam ends `left` after it.
    QString serveTime(milliseconds left)
    {
        // The server's time is a fixed moment, unrelated to the device's clock. With 5,700 ms
        // left, the returned end is 10:00:05.700 on the same day.
        const QDateTime serverNow = QDateTime::fromString(QStringLiteral("2030-05-01T10:00:00Z"), Qt::ISODate);
        serveJson(timePath(), R"({"data":")" + serverNow.toString(Qt::ISODateWithMs).toUtf8() + R"("})");
        return serverNow.addMSecs(left.count()).toString(Qt::ISODateWithMs);
    }

    // Moves the stepped clock and lets the emitted states reach the listener.
    void step(milliseconds by)
    {
        clock.advance(by);
        // States reach the listener through the event loop, so a test that only advanced the clock
        // would still see the old lists.
        QCoreApplication::processEvents();
    }

    void stallThenStep(milliseconds stall)
    {
        // The stall lets time go by without ticks, as a blocked event loop would; the single
        // millisecond after it gives the overdue tick its chance to run.
        clock.stall(stall);
        step(milliseconds(1));
    }

    // An answer goes to the question being shown, so that is chosen first. The index counts from
    // zero: index 4 is the question with id 5.
    void answerAt(int index, qint64 option)
    {
        controller->showQuestion(index);
        controller->answerQuestion(questions, option);
    }

    // The pairs come in the map's order, so comparing them checks the order of the answers as well
    // as their values.
    std::vector<std::pair<qint64, qint64>> answers() const
    {
        return {controller->state().answers.begin(), controller->state().answers.end()};
    }

    std::shared_ptr<OnlineExamStartController> controller;
    std::vector<TestItemEntity> questions;
    std::vector<OnlineExamStartStateStatus> statuses;
    std::vector<QString> times;
};

TEST_F(OnlineExamTakingTest, TappingTheChosenOptionClearsItAndAChangeKeepsItsPlace)
{
    answerAt(4, 2); // question 5
    answerAt(2, 1); // question 3
    // Question 5 already has an answer. The new option takes over its place at the front instead
    // of moving behind question 3.
    answerAt(4, 4);
    EXPECT_EQ(answers(), (std::vector<std::pair<qint64, qint64>>{{5, 4}, {3, 1}}));
    // Option 1 is already chosen for question 3, so choosing it again removes the entry
    // altogether.
    answerAt(2, 1);
    EXPECT_EQ(answers(), (std::vector<std::pair<qint64, qint64>>{{5, 4}}));
    controller->showQuestion(9);
    controller->answerQuestion(questions, 1);
    EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::failure)
        << "an index outside the list changes nothing";
}

TEST_F(OnlineExamTakingTest, RestoringMovesToTheLastKeysQuestion)
{
    // The questions have ids 1 to 5. Key 2 is the last one in the first map and stands at index 1,
    // while key 9 belongs to no question and gives no index.
    const struct {
        const char* name;
        OnlineExamAnswers kept;
        std::optional<int> index;
    } cases[] = {
        {"last key 2", {{7, 1}, {2, 3}}, 1}, {"empty map", {}, std::nullopt}, {"unknown key", {{9, 1}}, std::nullopt}};
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        pending->save({.examId = 40, .endTime = QStringLiteral("2030-05-01T11:00:00Z"), .answers = given.kept});
        EXPECT_EQ(controller->restoreSavedAnswers(40, questions), given.index);
        // The kept map is taken over whole, even with keys that match no question, and it replaces
        // what the case before restored: the empty map leaves no answers.
        EXPECT_EQ(answers(), given.kept);
    }
}

TEST_F(OnlineExamTakingTest, EachChoiceIsKeptHalfASecondLaterWithTheMapOfThatMoment)
{
    // The save is asked for before the answer is given, which shows that the answers are read when
    // the wait ends and not when it begins.
    controller->scheduleSave(40);
    answerAt(0, 2);
    controller->scheduleSave(40);
    answerAt(1, 3);
    // Stops one millisecond short of the half second to show that nothing has been written yet.
    clock.advance(milliseconds(499));
    EXPECT_FALSE(pending->get().has_value());
    clock.advance(milliseconds(1));
    const auto kept = pending->get();
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 1U) << "two saves in one turn keep one record";
    EXPECT_EQ(kept->front().answers, (OnlineExamAnswers{{1, 2}, {2, 3}}));

    answerAt(2, 4);
    controller->scheduleSave(40);
    // Dropping the controller before the half second has passed must not lose the third answer, so
    // the save that is still waiting is written as the controller is destroyed.
    controller.reset();
    const auto flushed = pending->get();
    ASSERT_TRUE(flushed.has_value());
    EXPECT_EQ(flushed->front().answers->size(), 3U) << "a waiting save is written when the page goes";
}

TEST_F(OnlineExamTakingTest, TheCountdownTicksEverySecondFromTheServersReading)
{
    // 5.7 s give 5 whole seconds. The first tick comes with the reading, five steps bring the text
    // down to 00:00:00, and the sixth step ends the exam.
    const QString end = serveTime(milliseconds(5700));
    awaitTask(controller->loadServerTime(end));
    QCoreApplication::processEvents();
    for (int tick = 0; tick < 5; ++tick)
        step(milliseconds(1000));
    EXPECT_EQ(times.back(), QStringLiteral("00:00:00"));
    EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::timerTick);
    step(milliseconds(1000));
    EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::timeIsUp) << "the sixth tick ends the exam";
    const std::vector<QString> expected{QStringLiteral("00:00:05"), QStringLiteral("00:00:04"),
                                        QStringLiteral("00:00:03"), QStringLiteral("00:00:02"),
                                        QStringLiteral("00:00:01"), QStringLiteral("00:00:00")};
    // Other states were recorded as well, such as those of loading the time, so only the ticks are
    // picked out for comparison.
    std::vector<QString> ticks;
    for (std::size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i] == OnlineExamStartStateStatus::timerTick)
            ticks.push_back(times[i]);
    EXPECT_EQ(ticks, expected);
    EXPECT_FALSE(controller->countdownRunning());
}

TEST_F(OnlineExamTakingTest, AStalledLoopShowsTheRealTimeLeftAndTheDeviceClockChangesNothing)
{
    // The device's clock is five hours further back. If the countdown used it at all, the fifty
    // seconds below could not come out.
    deviceNow = deviceNow.addSecs(-5 * 3600);
    const QString end = serveTime(std::chrono::seconds(60));
    awaitTask(controller->loadServerTime(end));
    stallThenStep(std::chrono::seconds(10));
    EXPECT_EQ(times.back(), QStringLiteral("00:00:50")) << "ten seconds of sixty gone, not one tick";
    const QDateTime serverNow = QDateTime::fromString(QStringLiteral("2030-05-01T10:00:00Z"), Qt::ISODate);
    // deviceNow did not move during the stall, so the exam clock should still stand at the time
    // the server gave. One second of difference is allowed for rounding.
    EXPECT_LE(std::abs(examClock.now().secsTo(serverNow)), 1) << "the reading sets the exam clock's offset";
}

TEST_F(OnlineExamTakingTest, LessThanASecondLeftEndsAtOnceWithoutATick)
{
    const QString end = serveTime(milliseconds(900));
    // 900 ms hold no whole second, so the exam is over with the reading itself and 00:00:00 is
    // never shown.
    awaitTask(controller->loadServerTime(end));
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), OnlineExamStartStateStatus::timerTick), 0);
    EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::timeIsUp);
}

TEST_F(OnlineExamTakingTest, TheClockKeepsCountingWhenTheServerCannotBeReachedAndReadsAgainAfterASleep)
{
    using std::chrono::seconds;
    enum class Reading { refused, unreadable, served };
    // Each case starts with 300 s. In the first two, 3 + 1 + 1 seconds pass and leave 295, or
    // 4:55. The paused one loses 3 + 10 + 1 and shows 4:46, so time spent paused counts too. The
    // sleeping ones lose 3 + 120 + 1 + 1 and show 2:55, whether or not the server answers.
    const struct {
        const char* name;
        bool paused; // the countdown was stopped before the reading
        seconds slept; // wall time that passed while the monotonic clock stood still
        Reading reading;
        QString shown; // a second after the reading came back
    } cases[] = {
        {"refocus while offline", false, seconds(0), Reading::refused, QStringLiteral("00:04:55")},
        {"refocus with an unreadable time", false, seconds(0), Reading::unreadable, QStringLiteral("00:04:55")},
        {"paused, then a refocus while offline", true, seconds(0), Reading::refused, QStringLiteral("00:04:46")},
        {"woken from a sleep while offline", false, seconds(120), Reading::refused, QStringLiteral("00:02:55")},
        {"woken from a sleep, the server answers", false, seconds(120), Reading::served, QStringLiteral("00:02:55")},
    };
    const QDateTime serverNow = QDateTime::fromString(QStringLiteral("2030-05-01T10:00:00Z"), Qt::ISODate);
    // Real time passing: both the wall clock and the monotonic one move.
    const auto elapse = [&](milliseconds by) {
        deviceNow = deviceNow.addMSecs(by.count());
        step(by);
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        // The controller is shared by the cases, so each begins with its countdown stopped.
        controller->cancelCountdown();
        const QDateTime readAt = deviceNow;
        // Besides giving the end, this puts a readable answer back in place of the failing one the
        // case before may have left.
        const QString end = serveTime(seconds(300));
        // This first good reading is what the countdown can go on from when a later one fails.
        awaitTask(controller->loadServerTime(end));
        ASSERT_TRUE(controller->countdownRunning());
        elapse(seconds(3));

        if (given.reading == Reading::refused)
            server.answer(timePath(), ScriptedAnswer::json(500, "{}"));
        else if (given.reading == Reading::unreadable)
            serveJson(timePath(), R"({"data":"not a time"})");
        else
            server.answerWith(timePath(), [this, serverNow, readAt](const RecordedRequest&) {
                // The server's clock moves on with the device's from the moment of the first
                // reading. After 3 + 120 + 1 seconds it reads 124 s later, which leaves 176, and
                // the second after it gives 2:55.
                const QDateTime answered = serverNow.addSecs(readAt.secsTo(deviceNow));
                return ScriptedAnswer::json(200, R"({"data":")" + answered.toString(Qt::ISODate).toUtf8() + R"("})");
            });

        // Remembers where the list stands, so the wait below is not satisfied by the reading that
        // opened this case or by one from an earlier case.
        const std::size_t mark = statuses.size();
        if (given.slept > seconds(0)) {
            const int asked = server.requestCount(timePath());
            // Only the wall clock jumps, as in a sleep. The next elapse() moves both clocks and
            // brings the tick that finds them apart.
            deviceNow = deviceNow.addSecs(given.slept.count());
            elapse(seconds(1));
            ASSERT_TRUE(eventually([&] { return server.requestCount(timePath()) == asked + 1; }))
                << "the first tick after the sleep reads the time again";
        } else {
            if (given.paused)
                controller->cancelCountdown();
            elapse(given.paused ? seconds(10) : seconds(1));
            awaitTask(controller->loadServerTime(end));
        }
        ASSERT_TRUE(eventually([&] {
            return std::any_of(statuses.begin() + static_cast<std::ptrdiff_t>(mark), statuses.end(), [](auto status) {
                return status == OnlineExamStartStateStatus::failedServerTime ||
                       status == OnlineExamStartStateStatus::loadedServerTime;
            });
        }));
        ASSERT_TRUE(controller->countdownRunning());
        elapse(seconds(1));
        EXPECT_EQ(times.back(), given.shown);
        // At most 295 s are left, so the countdown ends well before 400 rounds. The limit only
        // keeps a countdown that never ends from hanging the test.
        for (int second = 0; second < 400 && controller->countdownRunning(); ++second)
            elapse(seconds(1));
        EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::timeIsUp) << "the exam still times out";
    }
}

TEST_F(OnlineExamTakingTest, AnUnreadableServerTimeOffersTheRetry)
{
    // The time can be unusable in three ways: a text that is no time, a number, and no data at
    // all. None of them follows a good reading here, so there is nothing to count from and the
    // countdown stays stopped.
    const QByteArray bodies[] = {R"({"data":"not a time"})", R"({"data":12})", R"({"other":1})"};
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        serveJson(timePath(), body);
        awaitTask(controller->loadServerTime(QStringLiteral("2030-05-01T11:00:00Z")));
        EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::failedServerTime);
        EXPECT_FALSE(controller->countdownRunning());
    }
}

TEST_F(OnlineExamTakingTest, TheAnswersGoAsATextAndTheOutcomesAreTold)
{
    // Answers question 5 before question 3, so that the order in the sent list can be told apart
    // from the order of the questions.
    answerAt(4, 2);
    answerAt(2, 1);
    // Both 400 answers end as a failed submission. Only the one with "already" set to true is
    // recognised as an exam that was handed in before.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        OnlineExamStartStateStatus outcome;
        bool already;
    } cases[] = {
        {"accepted", 200, R"({"data":{}})", OnlineExamStartStateStatus::loadedSubmit, false},
        {"already", 400, R"({"data":{"message":{"already":true}}})", OnlineExamStartStateStatus::failedSubmit, true},
        {"plain 400", 400, R"({"metadata":{"error":{"detail":"x"}}})", OnlineExamStartStateStatus::failedSubmit, false},
        {"server error", 500, R"({})", OnlineExamStartStateStatus::failedSubmit, false},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        server.answerWith(takePath(),
                          [&given](const RecordedRequest&) { return ScriptedAnswer::json(given.status, given.body); });
        // The same controller submits once per row, so a finished submission, accepted or failed,
        // does not block the next one.
        awaitTask(controller->submitAnswers(40, questions));
        EXPECT_EQ(controller->state().status, given.outcome);
        EXPECT_EQ(isAlreadySubmitted(controller->state().error), given.already);
    }
    // The last request stands for all four, since the answers did not change between them. Its
    // answer list is JSON written as text inside the JSON body, not a nested array.
    const Json sent = Json::parse(server.requests(takePath()).back().body.toStdString());
    EXPECT_EQ(sent.at("exam_id"), 40);
    ASSERT_TRUE(sent.at("answer_list").is_string());
    EXPECT_EQ(sent.at("answer_list").get<std::string>(),
              R"([{"id":5,"answer":2},{"id":3,"answer":1},{"id":1,"answer":null},{"id":2,"answer":null},)"
              R"({"id":4,"answer":null}])");
}

TEST_F(OnlineExamTakingTest, ASecondSubmissionWaitsForTheFirstAndOfflineSendsNothing)
{
    server.answerWith(takePath(), [](const RecordedRequest&) {
        ScriptedAnswer answer = ScriptedAnswer::json(200, R"({"data":{}})");
        // The delay keeps the first submission open while the second is made.
        answer.delay = milliseconds(200);
        return answer;
    });
    auto first = controller->submitAnswers(40, questions);
    auto second = controller->submitAnswers(40, questions);
    // The second call is awaited first: it has to finish as well, although it sends no request of
    // its own.
    awaitTask(std::move(second));
    awaitTask(std::move(first));
    EXPECT_EQ(server.requestCount(takePath()), 1);

    goOffline();
    // The services are put together anew once the connection is gone, and the use case for the
    // second controller is taken from them. They stay in scope until its submission has ended.
    const WiredLocator offlineServices = examServicesNow();
    auto offline = makeStart(offlineServices->getShared<SubmitOnlineExamAnswersUseCase>());
    awaitTask(offline->submitAnswers(40, questions));
    EXPECT_EQ(offline->state().status, OnlineExamStartStateStatus::failedSubmit);
    // The count is still that of the first submission, so the offline failure was decided without
    // reaching the server.
    EXPECT_EQ(server.requestCount(takePath()), 1);
}

} // namespace
} // namespace zendor::test
