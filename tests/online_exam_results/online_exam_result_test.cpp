/*
 * Runs the result of a single online exam from its JSON record to the share text, the lesson
 * headers and the page that shows it. kTakenResult is the common starting point: withChanges()
 * swaps some of its keys and envelope() wraps it as the server would send it. A page test scripts
 * resultPath(804), calls openPage(), which sets controller and shownPage, and waits for settled()
 * before it reads labels through texts(). The record and text tests call the functions directly
 * and need no server.
 */
#include "tests/online_exam_results/online_exam_results_fixture.h"

#include "core/utils/date_time.h"
#include "core/utils/share_sheet.h"
#include "core/widget/icon_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/text_label.h"
#include "features/offline_exam/api/presentation/lesson_result_card.h"
#include "features/online_exam/data/online_exam_result_models.h"
#include "features/online_exam/presentation/online_exam_result_page.h"
#include "features/online_exam/presentation/online_exam_result_texts.h"
#include "features/profile/api/data/user_details.h"
#include "tests/test_support/render_to_png.h"

#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::online_exam;
using offline_exam::LessonResultCard;
using profile::ProfileModel;
using profile::saveUserDetails;
namespace {

using namespace std::chrono_literals;

// A taken two-lesson exam; the second lesson without its coefficient.
const QByteArray kTakenResult = R"({"id":804,"title":"آزمون جامع","provider":"موسسه سنجش","exam_type":"public",
 "description":"آزمون پایان دوره","exam_test_count":5,"negative_point":1,"total_correct_answer_count":3,
 "total_wrong_answer_count":1,"total_no_answer_count":1,"total_score":43.75,"exam_duration":90,
 "exam_lessons":[{"lesson_category":"ریاضی","test_count":2,"lesson_coefficient":3,"lesson_score":50,
   "lesson_balance":6100,"total_correct_answer_count":1,"total_wrong_answer_count":0,"total_no_answer_count":1},
  {"lesson_category":"فیزیک","test_count":3,"lesson_score":55.5,"lesson_balance":5800,
   "total_correct_answer_count":2,"total_wrong_answer_count":1,"total_no_answer_count":0}],
 "user_exam_start_time":"2024-03-20T06:00:00Z","user_exam_end_time":"2024-03-20T07:25:30Z",
 "field":"ریاضی فیزیک","grade":"دوازدهم","is_entered":true,"max_users_score":17,"min_users_score":-3.5,
 "balance":null,"rank":null})";

// The platform's sheet, keeping what it was given.
class RecordingShareSheet final : public ShareSheet {
public:
    // Finishes without suspending and reports success whatever it is given. The second string is
    // ignored.
    QCoro::Task<ShareOutcome> share(QString text, QString) override
    {
        shared = std::move(text);
        co_return ShareOutcome::shared;
    }
    // Empty until something is shared, which is what the sharing test waits on.
    QString shared;
};

// Takes the bare record, without the data envelope, through the same model and entity steps as the
// decoding tests.
OnlineExamResultEntity resultOf(const QByteArray& json)
{
    return toOnlineExamResultEntity(OnlineExamResultModel::fromJson(Json::parse(json.toStdString())));
}

// Replaces whole top-level values and does not merge: a new exam_lessons drops both original
// lessons. A null is written as a null and does not remove the key.
Json withChanges(const QByteArray& json, const Json& changes)
{
    Json object = Json::parse(json.toStdString());
    for (const auto& [key, value] : changes.items())
        object[key] = value;
    return object;
}

QByteArray envelope(const Json& data)
{
    // The inner braces hold a string key and a value, which the JSON library reads as an object
    // with one member, not as an array.
    return QByteArray::fromStdString(Json{{"data", data}}.dump());
}

TEST(OnlineExamResultRecords, ReadTheTwentyTwoKeysStrictlyAndWriteThemBackInOrder)
{
    const auto model = OnlineExamResultModel::fromJson(Json::parse(kTakenResult.toStdString()));
    std::vector<std::string> keys;
    // Kept in a variable because items() merely refers to its object, and a temporary would be
    // gone while the loop runs.
    const Json written = model.toJson();
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    // balance and rank are null in the source and are still written, otherwise 20 keys would be
    // left.
    ASSERT_EQ(keys.size(), 22u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys[12], "exam_lessons");
    EXPECT_EQ(keys.back(), "rank");
    EXPECT_EQ(model.maxUsersScore, 17.0) << "an integral number reads as a real";
    EXPECT_EQ(model.examLessons->at(0).lessonScore, 50.0);
    // Writing and reading again must lose nothing, including the coefficient that the second
    // lesson lacks.
    EXPECT_EQ(OnlineExamResultModel::fromJson(model.toJson()), model);
    EXPECT_EQ(resultOf(kTakenResult).examType, online_exam::ExamType::publicExam);

    // Each change breaks one key of an otherwise valid record. The last one sits inside a lesson
    // and shows that a count of 2.5 is refused there, not rounded.
    for (const Json& wrong : {Json{{"rank", "1"}}, Json{{"total_score", "43"}}, Json{{"is_entered", 1}},
                              Json{{"exam_lessons", Json::array({{{"test_count", 2.5}}})}}}) {
        SCOPED_TRACE(wrong.dump());
        EXPECT_THROW(OnlineExamResultModel::fromJson(withChanges(kTakenResult, wrong)), json::KindError);
    }
}

TEST(OnlineExamResultTexts, TheShareTextReadsExactlyAsItIsSent)
{
    // The date is that of the exam's end, not its start, and is built with the app's own
    // formatter. The null balance and rank give the "being calculated" wording, lesson scores get
    // two decimals (50 becomes 50.00), and the second lesson's missing coefficient reads as 1.
    const QString expected =
        QStringLiteral(
            " نام آزمون: آزمون جامع\n نوع: عمومی\n ارائه دهنده: موسسه سنجش\n توضیحات: آزمون پایان دوره\n\n"
            " تعداد تست: 5\n مدت آزمون: 90 دقیقه\n نمره منفی: 1\n تراز: در حال محاسبه\n رتبه: در حال محاسبه\n\n"
            " کاربر 09121234567 شما در تاریخ %1 با نمره کل 43.75 در آزمون شرکت کردید. \n"
            " \nنتایج آزمون شما به شرح زیر است:\nتعداد پاسخ صحیح: 3\nتعداد پاسخ غلط: 1\nتعداد بدون پاسخ: 1\n"
            "\nشامل دروس\n"
            "\nریاضی (ضریب 3)\n تعداد کل سوال: 2\n صحیح: 1\n غلط: 0\n بدون پاسخ: 1\n تراز درس: 6100\n نمره: 50.00\n"
            "\nفیزیک (ضریب 1)\n تعداد کل سوال: 3\n صحیح: 2\n غلط: 1\n بدون پاسخ: 0\n تراز درس: 5800\n نمره: 55.50\n"
            "\n ممنون از شرکت شما.")
            .arg(formatIsoDateAsJalali(QStringLiteral("2024-03-20T07:25:30Z")));
    EXPECT_EQ(onlineExamShareText(resultOf(kTakenResult), QStringLiteral("09121234567")), expected);

    // A single lesson that has a name and nothing else, to show that missing counts leave blanks
    // in the text.
    const OnlineExamResultEntity lone = resultOf(QByteArray::fromStdString(
        withChanges(kTakenResult, {{"exam_lessons", Json::array({{{"lesson_category", "ریاضی"}}})}}).dump()));
    const QString loneText = *onlineExamShareText(lone, std::nullopt);
    EXPECT_TRUE(loneText.contains(QStringLiteral("\nریاضی \n تعداد کل سوال: \n"))) << "one lesson: no coefficient part";
    EXPECT_TRUE(loneText.contains(QStringLiteral(" کاربر  شما"))) << "no stored profile: no number";

    // An absent lesson list gives no text at all, and neither does an absent result. The caller
    // has to check the optional before using it.
    OnlineExamResultEntity withoutLessons = resultOf(kTakenResult);
    withoutLessons.examLessons.reset();
    EXPECT_FALSE(onlineExamShareText(withoutLessons, std::nullopt));
    EXPECT_FALSE(onlineExamShareText(std::nullopt, std::nullopt));
}

// The headers hold one entry per question, in order: the lesson's name where a new lesson begins,
// and nothing elsewhere.
TEST(OnlineExamResultTexts, HeadersMarkTheFirstQuestionOfEachNewLesson)
{
    // Builds a result from pairs of lesson name and question count. Either may be left out.
    const auto lessons = [](std::vector<std::pair<std::optional<QString>, std::optional<qint64>>> list) {
        OnlineExamResultEntity result;
        std::vector<ExamLessonsEntity> rows;
        for (const auto& [name, count] : list)
            rows.push_back({.lessonCategory = name, .testCount = count});
        result.examLessons = model::ImmutableList<ExamLessonsEntity>(rows);
        return std::optional<OnlineExamResultEntity>(result);
    };
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    struct Case {
        const char* name;
        std::optional<OnlineExamResultEntity> result;
        LessonHeaders expected;
    };
    // A×2, B×3 gives five entries with names at positions 0 and 2. A×2, A×1 gives three with a
    // single name, since the lesson does not change. A lesson without a count still takes one
    // entry, so B follows A directly. An absent list and an absent result both give no entries.
    const std::vector<Case> cases{
        {"A×2, B×3", lessons({{a, 2}, {b, 3}}), {a, std::nullopt, b, std::nullopt, std::nullopt}},
        {"A×2, A×1", lessons({{a, 2}, {a, 1}}), {a, std::nullopt, std::nullopt}},
        {"no test_count", lessons({{a, std::nullopt}, {b, 1}}), {a, b}},
        {"no lessons", OnlineExamResultEntity{}, {}},
        {"no result", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onlineExamLessonHeaders(c.result), c.expected);
    }
}

class OnlineExamResultTest : public OnlineExamResultsFixture {
protected:
    // Opens the page with a new controller and remembers both for settled(). The default id has to
    // match the path the tests script.
    OnlineExamResultPage* openPage(qint64 examId = 804)
    {
        navigatorWith({});
        controller = makeResult();
        auto* page = new OnlineExamResultPage(controller, examId, {appUtil, preferences});
        // Changing the parent hides a widget, so show() has to come after this.
        page->setParent(window.get());
        page->setGeometry(window->rect());
        page->show();
        shownPage = page;
        return page;
    }

    // The answer is in and the page has drawn it: listeners hear a state after the emitting code pauses.
    bool settled() const
    {
        const bool answered = controller->state().status == OnlineExamResultStateStatus::loaded ||
                              controller->state().status == OnlineExamResultStateStatus::failed;
        // Either sign of drawing will do: the result card after a success, the retry button after
        // a failure.
        return answered && (shownPage->findChild<QWidget*>(QStringLiteral("onlineResultCard")) ||
                            shownPage->findChild<RetryButton*>());
    }

    // Collects the labels below the widget whether they are visible or not, so a text found here
    // is built but not necessarily on show.
    static QStringList texts(QWidget* page)
    {
        QStringList all;
        for (const auto* label : page->findChildren<QLabel*>())
            all << label->text();
        return all;
    }

    std::shared_ptr<OnlineExamResultController> controller;
    // Turns null by itself when a test deletes the page.
    QPointer<OnlineExamResultPage> shownPage;
};

TEST_F(OnlineExamResultTest, OneLessonLosesItsCoefficient)
{
    // One lesson with a coefficient of 3. The server does send it, so its absence below is the
    // controller's doing.
    serveJson(resultPath(804),
              envelope(withChanges(kTakenResult, {{"exam_lessons", Json::array({{{"lesson_category", "ریاضی"},
                                                                                 {"lesson_coefficient", 3}}})}})));
    auto result = makeResult();
    awaitTask(result->getResult(804));
    ASSERT_EQ(result->state().status, OnlineExamResultStateStatus::loaded);
    EXPECT_FALSE(result->state().result->examLessons->at(0).lessonCoefficient);

    // The same controller loads again with the full record, so a finished load does not block a
    // later one.
    serveJson(resultPath(804), envelope(Json::parse(kTakenResult.toStdString())));
    awaitTask(result->getResult(804));
    EXPECT_EQ(result->state().result->examLessons->at(0).lessonCoefficient, 3) << "two lessons keep theirs";
}

TEST_F(OnlineExamResultTest, ATakenExamShowsItsStandingTilesAndLessons)
{
    serveJson(resultPath(804), envelope(Json::parse(kTakenResult.toStdString())));
    auto* resultPage = openPage();
    ASSERT_TRUE(eventually([&] { return settled(); }));
    const QStringList shown = texts(resultPage);
    // The taken exam has a null rank and a null balance, and each shows the placeholder once.
    EXPECT_EQ(shown.count(QStringLiteral("در حال محاسبه")), 2) << "rank and balance";
    // The highest and lowest scores get two decimals: 17 becomes 17.00 and -3.5 becomes -3.50.
    EXPECT_TRUE(shown.contains(QStringLiteral("17.00")));
    EXPECT_TRUE(shown.contains(QStringLiteral("-3.50")));
    EXPECT_TRUE(shown.contains(QStringLiteral("% 43.75")));
    EXPECT_TRUE(shown.contains(formatIsoAsJalali(QStringLiteral("2024-03-20T07:25:30Z"))));
    EXPECT_TRUE(shown.contains(QStringLiteral("دوازدهم")));
    EXPECT_FALSE(shown.contains(QStringLiteral("مدت آزمون: "))) << "the duration is a tile, not a line";
    EXPECT_NE(resultPage->findChild<QWidget*>(QStringLiteral("resultTiles")), nullptr);
    EXPECT_EQ(resultPage->findChildren<LessonResultCard*>().size(), 2);
    EXPECT_NE(resultPage->findChild<QWidget*>(QStringLiteral("lessonListLabel")), nullptr);
}

// With the flag false the duration gets a line and the lesson list label is missing. With the flag
// null it is the other way round. Neither case shows the rank, the tiles or the lesson cards, and
// both offer the answer sheet.
TEST_F(OnlineExamResultTest, WhatAnExamNotTakenOrWithoutTheFlagShows)
{
    struct Case {
        Json isEntered;
        bool durationLine;
        bool lessonListRow;
    };
    for (const Case& c : {Case{false, true, false}, Case{nullptr, false, true}}) {
        SCOPED_TRACE(c.isEntered.dump());
        // The lessons and scores of the taken exam stay in the answer, so what the page leaves out
        // is decided by the flag and not by missing data.
        serveJson(resultPath(804),
                  envelope(withChanges(kTakenResult, {{"is_entered", c.isEntered}, {"field", nullptr}})));
        auto* resultPage = openPage();
        ASSERT_TRUE(eventually([&] { return settled(); }));
        const QStringList shown = texts(resultPage);
        // The caption and its value are separate labels, so both must be there for the line to
        // count.
        EXPECT_EQ(shown.contains(QStringLiteral("مدت آزمون: ")) && shown.contains(QStringLiteral("90 دقیقه")),
                  c.durationLine);
        EXPECT_EQ(resultPage->findChild<QWidget*>(QStringLiteral("lessonListLabel")) != nullptr, c.lessonListRow);
        EXPECT_FALSE(shown.contains(QStringLiteral("رتبه: ")));
        EXPECT_FALSE(shown.contains(QStringLiteral("رشته: "))) << "no field, no line";
        EXPECT_TRUE(shown.contains(QStringLiteral("مقطع: ")));
        EXPECT_EQ(resultPage->findChild<QWidget*>(QStringLiteral("resultTiles")), nullptr);
        EXPECT_TRUE(resultPage->findChildren<LessonResultCard*>().isEmpty());
        EXPECT_NE(resultPage->findChild<QWidget*>(QStringLiteral("answerSheetButton")), nullptr);
        delete resultPage;
    }
}

TEST_F(OnlineExamResultTest, ASecondLoadWhileOneRunsSendsNothing)
{
    // The delay keeps the first load running while the second call is made.
    server.answerWith(resultPath(804), [](const RecordedRequest&) {
        ScriptedAnswer answer = ScriptedAnswer::json(200, envelope(Json::parse(kTakenResult.toStdString())));
        answer.delay = 200ms;
        return answer;
    });
    auto result = makeResult();
    auto first = result->getResult(804);
    auto second = result->getResult(804);
    // Both tasks are run to their end before counting, so a request sent late by the second would
    // be seen.
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(server.requests(resultPath(804)).size(), 1);
    EXPECT_EQ(result->state().status, OnlineExamResultStateStatus::loaded);
}

TEST_F(OnlineExamResultTest, FailuresOfferARetryAndSaySoAndARetryOnlineShowsTheResult)
{
    serveJson(resultPath(804), envelope(Json::parse(kTakenResult.toStdString())));
    // Must come before openPage(), because the page starts loading when it is opened.
    goOfflineForResults();
    auto* resultPage = openPage();
    ASSERT_TRUE(eventually([&] { return settled(); }));
    EXPECT_EQ(controller->state().status, OnlineExamResultStateStatus::failed);
    EXPECT_TRUE(server.requests(resultPath(804)).isEmpty()) << "offline sends nothing";
    auto* retry = resultPage->findChild<RetryButton*>();
    ASSERT_NE(retry, nullptr);
    // The message is looked for in the whole window, as it need not be a child of the page.
    ASSERT_TRUE(eventually([&] { return texts(window.get()).contains(online_exam_result_texts::loadFailed); }))
        << "the snack bar";
    delete resultPage;

    // Back online: the page's retry asks again.
    goOnline();
    wireResults();
    // The request succeeds with status 200 but carries no result, which has to count as a failure
    // too.
    server.answerWith(resultPath(804),
                      [](const RecordedRequest&) { return ScriptedAnswer::json(200, R"({"data":null})"); });
    resultPage = openPage();
    ASSERT_TRUE(eventually([&] { return settled(); }));
    EXPECT_EQ(controller->state().status, OnlineExamResultStateStatus::failed)
        << "an answer without a result has nothing to show";
    // The good answer is in place before the click, so the retry on the same page can succeed.
    serveJson(resultPath(804), envelope(Json::parse(kTakenResult.toStdString())));
    resultPage->findChild<RetryButton*>()->click();
    // settled() is no help here: the state is still failed and the retry button still there right
    // after the click, so it could be true at once. The two lesson cards appear with the result.
    EXPECT_TRUE(eventually([&] { return resultPage->findChildren<LessonResultCard*>().size() == 2; }));
}

TEST_F(OnlineExamResultTest, SharingHandsOverTheSummaryWithTheStoredPhone)
{
    serveJson(resultPath(804), envelope(Json::parse(kTakenResult.toStdString())));
    ProfileModel profile;
    profile.phone = QStringLiteral("09121234567");
    // Stored for the current account before the page opens, as the number in the shared text comes
    // from these preferences.
    saveUserDetails(*preferences, profile, AccountSession::current());
    auto* resultPage = openPage();
    ASSERT_TRUE(eventually([&] { return settled(); }));
    auto sheet = std::make_shared<RecordingShareSheet>();
    // The sheet is installed for the whole process. It is taken out again below so that later
    // tests do not share into this one, while the local pointer keeps the recorded text readable.
    installShareSheet(sheet);
    resultPage->shareButton()->click();
    // The click does not hand back a task to wait on, so the recorded text is the sign that
    // sharing has happened.
    ASSERT_TRUE(eventually([&] { return !sheet->shared.isEmpty(); }));
    installShareSheet(nullptr);
    EXPECT_EQ(sheet->shared, onlineExamShareText(controller->state().result, QStringLiteral("09121234567")));
}

TEST_F(OnlineExamResultTest, ShowsTheResultInLightAndDark)
{
    // With a rank and a balance set, the pictures show numbers in place of the "being calculated"
    // text.
    serveJson(resultPath(804), envelope(withChanges(kTakenResult, {{"rank", 12}, {"balance", 6350}})));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        auto* resultPage = openPage();
        ASSERT_TRUE(eventually([&] { return settled(); }));
        // Lets pending layout and paint events run before the window is drawn to the image.
        QCoreApplication::processEvents();
        renderToPng(*window, QStringLiteral("online_exam_result_") + model::toText(mode));
        delete resultPage;
    }
    // Puts the shared theme back to light for the tests that follow.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test
