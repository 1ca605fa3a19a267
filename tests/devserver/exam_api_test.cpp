/*
 * Exercises the exam endpoints from listing to submission, result and answer sheet, with exams
 * placed in time relative to the server's clock. ExamApi supplies the seed and the sign-in, and
 * the fixtures derived from it change the seed or the time offset before the server starts. Exam 1
 * is running, 2 is about to start and 3 has ended, so a test picks a state by picking an id. Tests
 * of the closing moments move the stepped clock instead, and their steps add up within one test.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

#include <QDateTime>
#include <QString>

namespace zendor::devserver::test {
namespace {

// A negative startsInMinutes means the exam has already begun: with the 60-minute window, -10
// gives an end 50 minutes ahead and -300 one that passed 240 minutes ago.
Json seedExam(int id, const std::string& type, int startsInMinutes, const std::string& title)
{
    return Json{{"id", id},
                {"owner", "آکادمی البرز"},
                {"title", title},
                {"starts_in_minutes", startsInMinutes},
                {"window_minutes", 60},
                {"exam_type", type},
                {"exam_price_per_participant", 12},
                {"exam_lessons", Json::array({{{"lesson_category", "ریاضی"}, {"test_count", 10}}})}};
}

// 22 public exams (a second page) and one private; the first three are every user's.
Json seedWithExams()
{
    Json document = testSeedDocument();
    Json list = Json::array();
    list.push_back(seedExam(1, "public", -10, "در حال برگزاری"));
    list.push_back(seedExam(2, "public", 5, "آزمون بعدی"));
    list.push_back(seedExam(3, "public", -300, "پایان یافته"));
    // These 19 start 1004 to 1022 minutes ahead, so none of them opens during a test, and they
    // bring the public exams to 22: one page of 20 and one of 2.
    for (int id = 4; id <= 22; ++id)
        list.push_back(seedExam(id, "public", 1000 + id, "آزمون هفتگی"));
    list.push_back(seedExam(30, "private", 60, "آزمون خصوصی"));
    // Only question 91 has a correct answer and an option, so the answer key tests look at that
    // one.
    const Json questions = Json::array({Json{{"id", 91},
                                             {"correct_answer", 2},
                                             {"lesson_category", "ریاضی"},
                                             {"option_1", {{"id", 1}, {"text", "الف"}}}},
                                        Json{{"id", 92}, {"lesson_category", "فیزیک"}}});
    // Question lists are keyed by the exam id as text, because JSON object keys are strings. Only
    // exam 1 has one.
    document["exams"] = {{"granted", {1, 2, 3}}, {"list", list}, {"questions", {{"1", questions}}}};
    return document;
}

// The text must carry its zone, such as a final Z; Qt reads an ISO time without one as local time,
// and the comparisons would then depend on the machine.
QDateTime utc(const Json& text)
{
    return QDateTime::fromString(QString::fromStdString(text.get<std::string>()), Qt::ISODate);
}

class ExamApi : public DevServerFixture {
protected:
    Json seedDocument() const override { return seedWithExams(); }
    // The offset is copied once, before the server starts, so changing the member later has no
    // effect.
    void adjust(DevServerConfig& config) override { config.timeOffset = offset; }

    // Each call signs in again and so uses up a one-time code; tests keep the token when they need
    // it more than once.
    std::string access(const char* phone = seededPhone) { return signIn(phone).at("access").get<std::string>(); }

    std::chrono::seconds offset{0};
};

TEST_F(ExamApi, ListsOneTypeTwentyAPageWithTheUsersMarks)
{
    const std::string token = access();
    const Answer first = get("exam/list?page=1&type=public", token);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    ASSERT_EQ(first.body.at("data").size(), 20u);
    const Json& running = first.body.at("data")[0];
    EXPECT_EQ(running.at("id"), 1);
    EXPECT_EQ(running.at("is_purchased"), true);
    EXPECT_EQ(running.at("is_added_to_cart"), false);
    EXPECT_TRUE(running.at("item_cart_id").is_null());
    EXPECT_EQ(running.at("exam_price_per_participant"), 12);
    // Index 3 is exam 4, the first one outside the granted list.
    EXPECT_EQ(first.body.at("data")[3].at("is_purchased"), false);
    EXPECT_EQ(first.body.at("metadata").at("pagination").at("last_page"), 2);
    const Answer second = get("exam/list?page=2&type=public", token);
    EXPECT_EQ(second.body.at("data").size(), 2u);
    EXPECT_EQ(second.body.at("metadata").at("pagination").at("current_page"), 2);

    const Answer privateExams = get("exam/list?page=1&type=private", token);
    ASSERT_EQ(privateExams.body.at("data").size(), 1u);
    EXPECT_EQ(privateExams.body.at("data")[0].at("exam_type"), "private");
}

TEST_F(ExamApi, SearchesTitleAndOwnerAndRefusesBadInput)
{
    const std::string token = access();
    EXPECT_EQ(get("exam/list?page=1&type=public&search=%D9%BE%D8%A7%DB%8C%D8%A7%D9%86", token).body.at("data").size(),
              1u);
    // All 22 public exams match, so 20 is the page size and not the number of matches.
    EXPECT_EQ(get("exam/list?page=1&type=public&search=%D8%A7%D9%84%D8%A8%D8%B1%D8%B2", token).body.at("data").size(),
              20u)
        << "every exam's owner holds the text";
    // In turn: the type is case-sensitive, it is required, pages count from 1, and a page must be
    // a number.
    for (const char* path : {"exam/list?page=1&type=Public", "exam/list?page=1", "exam/list?page=0&type=public",
                             "user-purchases/exam/list?page=x"}) {
        SCOPED_TRACE(path);
        const Answer refused = get(path, token);
        EXPECT_EQ(refused.status, 400);
        EXPECT_TRUE(refused.body.at("metadata").at("error").at("detail").is_string());
    }
    EXPECT_EQ(get("exam/list?page=1&type=public", std::nullopt).status, 401);
}

TEST_F(ExamApi, EveryAccountHoldsTheRunningTheComingAndTheEndedExam)
{
    for (const char* phone : {seededPhone, newPhone}) {
        SCOPED_TRACE(phone);
        const Answer mine = get("user-purchases/exam/list?page=1", access(phone));
        ASSERT_EQ(mine.status, 200) << mine.body.dump();
        ASSERT_EQ(mine.body.at("data").size(), 3u);
        // The machine's own time serves for comparison because this fixture adds no offset and the
        // test does not step the clock. The tightest margin is the five minutes before exam 2
        // starts.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const Json& running = mine.body.at("data")[0];
        EXPECT_LT(utc(running.at("start_time")), now);
        EXPECT_GT(utc(running.at("end_time")), now);
        EXPECT_GT(utc(mine.body.at("data")[1].at("start_time")), now);
        EXPECT_LT(utc(mine.body.at("data")[2].at("end_time")), now);
    }
}

class ExamApiWithOffset : public ExamApi {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which starts the server and reads the offset through
        // adjust.
        offset = std::chrono::hours(2);
        ExamApi::SetUp();
    }
};

TEST_F(ExamApiWithOffset, WindowsFollowTheShiftedServerClock)
{
    const Answer mine = get("user-purchases/exam/list?page=1", access());
    ASSERT_EQ(mine.status, 200);
    const QDateTime start = utc(mine.body.at("data")[0].at("start_time"));
    // Exam 1 starts 10 minutes before a clock that is 120 minutes ahead, so 110 minutes from now;
    // without the offset it would lie in the past.
    EXPECT_GT(start, QDateTime::currentDateTimeUtc().addSecs(3600)) << "ten minutes before a clock two hours ahead";
}

TEST_F(ExamApi, GivesTheQuestionsOfAnOwnedExamOnlyInsideItsWindow)
{
    const std::string token = access();
    const Answer running = get("exam/exam-test-list/1", token);
    ASSERT_EQ(running.status, 200) << running.body.dump();
    ASSERT_EQ(running.body.at("data").size(), 2u);
    EXPECT_TRUE(running.body.at("data")[0].at("option_1").is_object()) << "contents go as objects";
    EXPECT_EQ(get("exam/exam-test-list/2", token).status, 400) << "not started";
    const Answer ended = get("exam/exam-test-list/3", token);
    EXPECT_EQ(ended.status, 400);
    EXPECT_TRUE(ended.body.at("metadata").at("error").at("detail").is_string());
    // Exam 4 has not started either, so 404 instead of 400 shows that ownership is settled before
    // the window.
    EXPECT_EQ(get("exam/exam-test-list/4", token).status, 404) << "not the user's";
}

TEST_F(ExamApi, TakesTheFirstSubmissionAndAnswersLaterOnesWithAlready)
{
    const std::string token = access();
    const auto take = [&](const Json& body) { return post("exam/take-exam", body.dump(), token); };
    // The answer list travels as JSON text inside a string field, not as an array. A null answer
    // is accepted.
    const std::string answers = R"([{"id":91,"answer":2},{"id":92,"answer":null}])";
    // In turn: an exam id sent as text, a list sent as a real array, an answer out of range, and
    // text that is not JSON. None of them may count as the first submission, or the valid one
    // below would be refused.
    for (const Json& bad :
         {Json{{"exam_id", "1"}, {"answer_list", answers}}, Json{{"exam_id", 1}, {"answer_list", Json::array()}},
          Json{{"exam_id", 1}, {"answer_list", R"([{"id":91,"answer":5}])"}},
          Json{{"exam_id", 1}, {"answer_list", "not json"}}}) {
        SCOPED_TRACE(bad.dump());
        const Answer refused = take(bad);
        EXPECT_EQ(refused.status, 400);
        EXPECT_TRUE(refused.body.at("metadata").at("error").at("detail").is_string());
    }
    EXPECT_EQ(take({{"exam_id", 1}, {"answer_list", answers}}).status, 200);
    const Answer again = take({{"exam_id", 1}, {"answer_list", answers}});
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.body.at("data").at("message").at("already"), true);
    EXPECT_EQ(take({{"exam_id", 4}, {"answer_list", "[]"}}).status, 404);
}

// Answers sent at time-up may arrive a little after the end: they are taken within the grace,
// whoever sends them, and refused after it as before the start, never as "already".
TEST_F(ExamApi, AcceptsAnswersInTheWindowAndWithinTheGraceAfterItsEndOnly)
{
    // Three accounts keep the cases apart: one only opens the questions in time, one sends at
    // time-up without opening them, and one submits while the exam runs.
    const std::string opener = access(seededPhone);
    const std::string timeUp = access(newPhone);
    const std::string runner = access("989120000002");
    const auto take = [&](const std::string& token, int examId) {
        return post("exam/take-exam", Json{{"exam_id", examId}, {"answer_list", "[]"}}.dump(), token);
    };
    // The null data tells this refusal from the "already" one, which also has status 400 but
    // carries a message in data.
    const auto refusedAsClosed = [](const Answer& answer) {
        return answer.status == 400 && answer.body.at("data").is_null() && errorField(answer) == "exam_id" &&
               errorDetail(answer) == texts::examClosed;
    };
    ASSERT_EQ(get("exam/exam-test-list/1", opener).status, 200);
    EXPECT_TRUE(refusedAsClosed(take(timeUp, 2))) << "not started";
    EXPECT_TRUE(refusedAsClosed(take(timeUp, 3))) << "ended long ago";
    EXPECT_EQ(take(runner, 1).status, 200) << "running";

    // The exam began 10 minutes before the server started and lasts 60, so this step lands exactly
    // on its end, which already counts as closed for reading questions.
    clock_.advance(std::chrono::minutes(50)); // exam 1 ends
    EXPECT_EQ(get("exam/exam-test-list/1", timeUp).status, 400) << "the exam has ended";
    clock_.advance(Exams::submissionGrace - std::chrono::milliseconds(1));
    EXPECT_EQ(take(timeUp, 1).status, 200) << "sent at time-up, inside the grace";
    // The clock now stands exactly at the end plus the grace, and that moment is already too late.
    clock_.advance(std::chrono::milliseconds(1));
    const Answer late = take(opener, 1);
    EXPECT_TRUE(refusedAsClosed(late)) << "opened in time, sent once the grace is over: " << late.body.dump();
    // A kept submission is looked up before the window is checked; otherwise this late repeat
    // would be refused as closed.
    EXPECT_EQ(take(runner, 1).body.at("data").at("message").at("already"), true) << "a kept one stays kept";
    EXPECT_EQ(get("exam/exam-result/1", opener).body.at("data").at("is_entered"), false);
}

// Whoever holds the exam may read its sheet from the end on, but the correct answers only once
// no submission is taken any more.
TEST_F(ExamApi, TheAnswerKeyIsWithheldUntilTheGraceAfterTheEndIsOver)
{
    const std::string submitted = access(seededPhone);
    const std::string reader = access(newPhone);
    ASSERT_EQ(
        post("exam/take-exam", Json{{"exam_id", 1}, {"answer_list", R"([{"id":91,"answer":1}])"}}.dump(), submitted)
            .status,
        200);
    // Steps are added to the clock, not counted from the start: 50 minutes reaches the end, the
    // next stops 1 ms short of the grace, and the last completes it.
    const struct {
        const char* name;
        std::chrono::milliseconds step;
        bool published;
    } moments[] = {
        {"at the end", std::chrono::minutes(50), false},
        {"the grace's last moment", Exams::submissionGrace - std::chrono::milliseconds(1), false},
        {"the grace is over", std::chrono::milliseconds(1), true},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        clock_.advance(moment.step);
        // The key depends on time alone: the account that submitted and the one that did not must
        // see the same.
        for (const std::string& token : {submitted, reader}) {
            const Answer sheet = get("exam/exam-answer-sheet/1?page=1", token);
            ASSERT_EQ(sheet.status, 200) << sheet.body.dump();
            // A withheld answer is present as null, not left out, since at() throws on a missing
            // key. Both branches are wrapped in Json so that the conditional has one type.
            EXPECT_EQ(sheet.body.at("data").at(0).at("correct_answer"), moment.published ? Json(2) : Json(nullptr));
            const Answer detail = get("exam/exam-answer-detail/91", token);
            ASSERT_EQ(detail.status, 200) << detail.body.dump();
            EXPECT_EQ(detail.body.at("data").at("correct_answer"), moment.published ? Json(2) : Json(nullptr));
        }
    }
    EXPECT_EQ(get("exam/exam-answer-sheet/1?page=1", submitted).body.at("data").at(0).at("user_answer"), 1);
}

// One lesson of four questions answered two right and two wrong: every `negative_point` wrong
// answers take one right one away, each wrong one below 1.
class ExamScoringApi : public ExamApi {
protected:
    static constexpr int negativePoints[] = {0, 1, 2, 4};

    Json seedDocument() const override
    {
        Json document = testSeedDocument();
        Json list = Json::array();
        Json questions = Json::object();
        Json granted = Json::array();
        for (const int negativePoint : negativePoints) {
            // Gives exams 60, 61, 62 and 64. Question ids are the exam id times ten plus n, so
            // exam 64 has 641 to 644 and no two exams share one.
            const int id = 60 + negativePoint;
            Json exam = seedExam(id, "public", -10, "آزمون نمره منفی");
            exam["negative_point"] = negativePoint;
            // Replaces the ten questions that seedExam declares, so that the count agrees with the
            // four seeded below.
            exam["exam_lessons"] = Json::array({{{"lesson_category", "ریاضی"}, {"test_count", 4}}});
            list.push_back(exam);
            Json items = Json::array();
            // The correct answer of question n is n itself, which lets the test tell right from
            // wrong by position.
            for (int n = 1; n <= 4; ++n)
                items.push_back(Json{{"id", id * 10 + n}, {"lesson_category", "ریاضی"}, {"correct_answer", n}});
            questions[std::to_string(id)] = items;
            granted.push_back(id);
        }
        document["exams"] = {{"granted", granted}, {"list", list}, {"questions", questions}};
        return document;
    }
};

TEST_F(ExamScoringApi, ScoresWithTheExamsOwnNegativePoint)
{
    const std::string token = access();
    const struct {
        int negativePoint;
        // The score is the right answers left, out of four, as a percentage. With 2, two wrong
        // cost one right: 1 of 4 is 25. With 4 they cost half: 1.5 of 4 is 37.5. With 0 or 1 each
        // wrong one costs a right one, which leaves 0.
        double score;
    } cases[] = {{0, 0.0}, {1, 0.0}, {2, 25.0}, {4, 37.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.negativePoint);
        const int id = 60 + c.negativePoint;
        // Questions 1 and 2 are answered correctly; 3 and 4 get the answer 1 where 3 and 4 are
        // right.
        const Json answers =
            Json::array({Json{{"id", id * 10 + 1}, {"answer", 1}}, Json{{"id", id * 10 + 2}, {"answer", 2}},
                         Json{{"id", id * 10 + 3}, {"answer", 1}}, Json{{"id", id * 10 + 4}, {"answer", 1}}});
        ASSERT_EQ(post("exam/take-exam", Json{{"exam_id", id}, {"answer_list", answers.dump()}}.dump(), token).status,
                  200);
        const Answer result = get("exam/exam-result/" + std::to_string(id), token);
        ASSERT_EQ(result.status, 200) << result.body.dump();
        const Json& lesson = result.body.at("data").at("exam_lessons").at(0);
        EXPECT_EQ(lesson.at("total_correct_answer_count"), 2);
        EXPECT_EQ(lesson.at("total_wrong_answer_count"), 2);
        EXPECT_DOUBLE_EQ(lesson.at("lesson_score").get<double>(), c.score);
        // With a single lesson, the total must equal that lesson's score.
        EXPECT_DOUBLE_EQ(result.body.at("data").at("total_score").get<double>(), c.score);
    }
}

TEST_F(ExamApiWithOffset, TheTimeFollowsTheShiftedServerClock)
{
    const Answer answer = get("zendor-information/time");
    ASSERT_EQ(answer.status, 200);
    const QDateTime serverNow = utc(answer.body.at("data"));
    // The offset is 7200 seconds; the tolerance of 60 leaves room for the time the request takes.
    EXPECT_NEAR(QDateTime::currentDateTimeUtc().secsTo(serverNow), 2 * 3600, 60);
}

} // namespace
} // namespace zendor::devserver::test
