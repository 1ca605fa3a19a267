// Pressing "شروع" on the exam information sheet: the window is measured on the exam clock (the
// device's, corrected by the server's offset), the display name is asked for first, and the
// loaded questions open the exam page or say why they cannot.
#include "tests/online_exam/online_exam_sheet_fixture.h"

#include "core/widget/app_text_field.h"
#include "features/online_exam/presentation/display_name_sheet.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

using namespace online_exam;
using std::chrono::milliseconds;
using std::chrono::minutes;
using Sheet = OnlineExamInfoContent;

// What a press on start leads to: load asks for the questions and opens the exam page, notYet
// leaves the sheet open with a toast, and ended closes the sheet with a snack bar message.
enum class Outcome { load, notYet, ended };

class OnlineExamStartRulesTest : public OnlineExamSheetFixture {
protected:
    // The click is handled at once and settle() runs what it queued, but an answer from the server
    // may still be on its way, so callers that expect one wait with eventually(). A failed
    // assertion here leaves this helper, not the calling test.
    void pressStart()
    {
        ASSERT_NE(content, nullptr);
        content->startButton()->button()->click();
        settle();
    }

    // Null means that no name sheet is showing; a form that is hidden but not yet deleted does not
    // count.
    DisplayNameForm* nameForm() const
    {
        for (auto* form : window->findChildren<DisplayNameForm*>())
            if (form->isVisible())
                return form;
        return nullptr;
    }

    void saveName()
    {
        DisplayNameForm* form = nameForm();
        ASSERT_NE(form, nullptr);
        form->firstName()->setText(QStringLiteral("علی"));
        form->lastName()->setText(QStringLiteral("رضایی"));
        form->submitNames();
        // The form closes after the profile request has been answered, so its disappearance marks
        // the end of the save.
        ASSERT_TRUE(eventually([&] { return nameForm() == nullptr; }));
        settle();
    }
};

TEST_F(OnlineExamStartRulesTest, TheWindowIsMeasuredInWholeSecondsOnTheServersClock)
{
    // The rows pin both limits in whole seconds, with fractions dropped. A start 1.9 s ahead
    // counts as 1 and is let in, while 2.0 s is still too early. An end 0.9 s ahead counts as 0
    // and is over, while 1.0 s still loads.
    const struct {
        const char* name;
        std::optional<milliseconds> start;
        milliseconds end;
        Outcome outcome;
    } cases[] = {
        {"start 1.9 s ahead", milliseconds(1900), minutes(60), Outcome::load},
        {"start 2.0 s ahead", milliseconds(2000), minutes(60), Outcome::notYet},
        {"start passed, end 0.9 s ahead", -minutes(60), milliseconds(900), Outcome::ended},
        {"start passed, end 1.0 s ahead", -minutes(60), milliseconds(1000), Outcome::load},
        {"no start", std::nullopt, minutes(60), Outcome::load},
    };
    // The name is stored up front so that the name sheet does not come between the press and the
    // window check.
    storeName();
    serveJson(testsPath(801), questionsAnswer());
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        openWindow();
        // openWindow() leaves this record alone, and a page opened by an earlier case would
        // satisfy the wait below.
        openedQuestions.clear();
        // The server counts requests over the whole test, so each case compares with the number
        // before its own press.
        const int asked = server.requestCount(testsPath(801));
        const auto start = given.start ? std::optional(serverIn(*given.start)) : std::nullopt;
        open(exam(start, serverIn(given.end)), OnlineExamBottomSheetType::start);
        pressStart();
        switch (given.outcome) {
        case Outcome::load:
            ASSERT_TRUE(eventually([&] { return openedQuestions.size() == 1; }))
                << "the device's clock alone is half an hour behind every window";
            EXPECT_FALSE(sheetShown());
            EXPECT_EQ(navigator->currentRoute()->name, routes::onlineExamStart);
            EXPECT_FALSE(myExams->countdownRunning()) << "opening the exam resets the sheet's countdown";
            break;
        // No waiting is needed for this outcome or the next: both are settled from the exam clock
        // without asking the server.
        case Outcome::notYet:
            EXPECT_EQ(toasts(), QStringList{Sheet::kNotYetMessage});
            EXPECT_TRUE(sheetShown());
            break;
        case Outcome::ended:
            EXPECT_FALSE(sheetShown());
            // The message is a snack bar of the window rather than a toast, so it can still be
            // read after the sheet has gone.
            EXPECT_EQ(snackBars, QStringList{Sheet::kEndedMessage});
            break;
        }
        EXPECT_EQ(server.requestCount(testsPath(801)) - asked, given.outcome == Outcome::load ? 1 : 0);
    }
}

TEST_F(OnlineExamStartRulesTest, WithoutANameTheNameSheetComesFirstAndTheLoadOnlyInsideTheWindow)
{
    const struct {
        const char* name;
        milliseconds start;
        bool loads;
    } cases[] = {
        {"ten minutes early", minutes(10), false},
        {"started", -minutes(5), true},
    };
    serveJson(testsPath(801), questionsAnswer());
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        // The case before saved a name; without removing it, this case would go past the name
        // sheet.
        awaitTask(preferences->removeKey(preference_keys::userDetails));
        openWindow();
        results.clear();
        openedQuestions.clear();
        const int asked = server.requestCount(testsPath(801));
        open(exam(serverIn(given.start), serverIn(minutes(60))), OnlineExamBottomSheetType::start);
        pressStart();
        // The name is asked for before the window is checked: even ten minutes early, the press
        // brings up the form and not the message that it is too soon.
        ASSERT_NE(nameForm(), nullptr);
        EXPECT_EQ(server.requestCount(testsPath(801)), asked);
        saveName();
        // Saving the name reports true through the sheet's onResult once, whether or not a load
        // follows.
        ASSERT_EQ(results.size(), 1U);
        EXPECT_EQ(results[0], QVariant(true)) << "the user's exams rebuild their banner";
        if (given.loads) {
            // The load goes on from the saved name by itself; start is not pressed a second time.
            ASSERT_TRUE(eventually([&] { return openedQuestions.size() == 1; }));
        } else {
            EXPECT_TRUE(sheetShown());
            EXPECT_TRUE(toasts().isEmpty()) << "early, the saved name opens nothing and says nothing";
            EXPECT_TRUE(snackBars.isEmpty());
        }
        EXPECT_EQ(server.requestCount(testsPath(801)) - asked, given.loads ? 1 : 0);
    }
}

// Follows the questions from the server's answer to the arguments of the exam route, and then the
// page's result back to whoever opened the sheet.
TEST_F(OnlineExamStartRulesTest, TheOpenedExamGetsItsQuestionsNumberedAndTheSheetsResultGoesBack)
{
    storeName();
    serveJson(testsPath(801), questionsAnswer());
    open(exam(serverIn(-minutes(1)), serverIn(minutes(60))), OnlineExamBottomSheetType::start);
    pressStart();
    ASSERT_TRUE(eventually([&] { return openedQuestions.size() == 1; }));
    ASSERT_TRUE(openedQuestions[0]);
    const auto& questions = *openedQuestions[0];
    ASSERT_EQ(questions.size(), 3U);
    // The server's text has no number; "1. " is put in front between the load and the opening of
    // the page.
    EXPECT_EQ(questions[0].questionText, QStringLiteral("1. حاصل ۲ + ۳ کدام است؟"));
    EXPECT_EQ(questions[2].questionText, QStringLiteral("3. یکای نیرو کدام است؟"));
    EXPECT_EQ(questions[2].lessonCoefficient, 2);
    EXPECT_EQ(questions[0].option2->text, QStringLiteral("۵"));

    // The blank page is closed with the exam's id as its result. The sheet is already gone by
    // then, yet its onResult callback still receives the id.
    navigator->popPage(QVariant(qint64(801)));
    settle();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0], QVariant(qint64(801))) << "a finished exam's id reaches the user's exams";
}

TEST_F(OnlineExamStartRulesTest, AQuestionListThatCannotBeTakenIsToldAndTheSheetStays)
{
    // An empty list and null data both count as having no questions. The number 5 is rejected
    // while the records are decoded, whereas the text "x" is kept as it is and fails later, when
    // the contents are mapped. A detail sent by the server is shown word for word; without one the
    // general message is used.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QString toast;
    } cases[] = {
        {"empty list", 200, R"({"data":[]})", Sheet::kNoQuestionsMessage},
        {"no data", 200, R"({"data":null})", Sheet::kNoQuestionsMessage},
        {"a content of another kind", 200, R"({"data":[{"id":1,"option_1":5}]})", Sheet::kLoadFailedMessage},
        {"a content text that is no object", 200, R"({"data":[{"id":1,"option_1":"x"}]})", Sheet::kLoadFailedMessage},
        {"server error without detail", 500, R"({})", Sheet::kLoadFailedMessage},
        {"refused outside the window", 400, R"({"metadata":{"error":{"detail":"آزمون در جریان نیست"}}})",
         QStringLiteral("آزمون در جریان نیست")},
    };
    storeName();
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        openWindow();
        // The lambda refers to the current row, and the request is awaited within the same pass,
        // while that row is still in scope.
        server.answerWith(testsPath(801),
                          [&given](const RecordedRequest&) { return ScriptedAnswer::json(given.status, given.body); });
        const int asked = server.requestCount(testsPath(801));
        open(exam(serverIn(-minutes(1)), serverIn(minutes(60))), OnlineExamBottomSheetType::start);
        pressStart();
        ASSERT_TRUE(eventually([&] { return !toasts().isEmpty(); }));
        // Comparing the whole list also shows that a failure is told once.
        EXPECT_EQ(toasts(), QStringList{given.toast});
        EXPECT_TRUE(sheetShown());
        EXPECT_FALSE(content->startButton()->isLoading()) << "the button reads its title again";
        EXPECT_TRUE(openedQuestions.empty()) << "never an exam with nothing to answer";
        EXPECT_EQ(server.requestCount(testsPath(801)), asked + 1);
    }
}

TEST_F(OnlineExamStartRulesTest, ASecondPressWhileLoadingAsksOnce)
{
    storeName();
    // The delay of 300 ms keeps the first load running while the second press is made.
    serveJson(testsPath(801), questionsAnswer(), milliseconds(300));
    open(exam(serverIn(-minutes(1)), serverIn(minutes(60))), OnlineExamBottomSheetType::start);
    pressStart();
    EXPECT_TRUE(content->startButton()->isLoading());
    pressStart();
    ASSERT_TRUE(eventually([&] { return openedQuestions.size() == 1; }));
    // Counted after the page has opened, so a request sent by the second press would be included.
    EXPECT_EQ(server.requestCount(testsPath(801)), 1);
}

TEST_F(OnlineExamStartRulesTest, QuestionsOfASheetClosedWhileLoadingNeverOpenUnderAnotherExam)
{
    storeName();
    // The first exam answers slowly and the second at once, which leaves time to close one sheet
    // and open the other before the first questions arrive.
    serveJson(testsPath(801), questionsAnswer(), milliseconds(400));
    serveJson(testsPath(802), R"({"data":[{"id":71,"question_text":"پرسش دوم"}]})");
    bool firstLanded = false;
    myExams->listen(window.get(), [&firstLanded](const MyOnlineExamListState& state) {
        // Once true it stays true, because the controller's later states replace the one that
        // brought the first exam's questions.
        firstLanded =
            firstLanded || (state.status == MyOnlineExamListStateStatus::loadedTests && state.testsExamId == 801);
    });
    open(exam(serverIn(-minutes(1)), serverIn(minutes(60))), OnlineExamBottomSheetType::start);
    pressStart();
    ASSERT_TRUE(content->startButton()->isLoading());
    // Closing the sheet does not stop the load: myExams is shared by both sheets and still
    // receives the answer.
    OverlayHost::of(window.get()).popTop();
    settle();
    ASSERT_FALSE(sheetShown());

    auto second = exam(serverIn(-minutes(1)), serverIn(minutes(60)));
    second->id = 802;
    open(second, OnlineExamBottomSheetType::start);
    EXPECT_FALSE(content->startButton()->isLoading()) << "the first exam's load is not this sheet's";
    // The late answer has to arrive before the check that nothing opened; otherwise the check
    // would pass simply because it came too early.
    ASSERT_TRUE(eventually([&] { return firstLanded; })) << "the first exam's questions arrive";
    settle();
    EXPECT_TRUE(openedQuestions.empty()) << "the first exam's questions must not open under the second";
    EXPECT_TRUE(sheetShown());

    pressStart();
    ASSERT_TRUE(eventually([&] { return openedQuestions.size() == 1; }));
    ASSERT_TRUE(openedQuestions[0]);
    ASSERT_EQ(openedQuestions[0]->size(), 1U);
    EXPECT_EQ(openedQuestions[0]->front().id, 71);
    // Two things can be missing: the route argument and the exam it points to.
    ASSERT_TRUE(openedExams[0] && *openedExams[0]);
    EXPECT_EQ((*openedExams[0])->id, 802);
}

// One countdown serves both parts of the sheet: it counts to the start first and changes over to
// the end without the sheet being opened again.
TEST_F(OnlineExamStartRulesTest, TheCountdownRunsToTheStartAndThenOnToTheEnd)
{
    open(exam(serverIn(milliseconds(2500)), serverIn(minutes(60))), OnlineExamBottomSheetType::start);
    EXPECT_EQ(content->countdownLabel()->text(), QStringLiteral("زمان باقی مانده تا شروع آزمون"));
    // 2.5 s are left and the fraction is dropped, so the text shows two seconds.
    EXPECT_EQ(content->countdownText()->text(), QStringLiteral("00:00:02"));
    for (int second = 0; second < 3; ++second) {
        // Both clocks have to move: deviceNow is what the exam clock reads, and the stepped clock
        // makes the timer fire. After three rounds the start lies 0.5 s in the past.
        deviceNow = deviceNow.addSecs(1);
        clock.advance(std::chrono::seconds(1));
        settle();
    }
    EXPECT_EQ(content->countdownLabel()->text(), QStringLiteral("زمان باقی مانده تا پایان آزمون"));
    // Three of the sixty minutes' seconds are gone, which leaves 00:59:57. Only hours and minutes
    // are compared, so the test does not depend on the exact second.
    EXPECT_EQ(content->countdownText()->text().left(5), QStringLiteral("00:59"));
    EXPECT_TRUE(myExams->countdownRunning());
}

} // namespace
} // namespace zendor::test
