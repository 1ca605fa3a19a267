/*
 * Drives the offline exam's controller alone and then its page inside a navigator, on a clock
 * moved by hand so that no test waits for real seconds. The controller takes the time limit, the
 * questions and the chosen options and publishes a state, which the page shows. Ending the exam,
 * through the dialog or because time ran out, scores the very record that was passed in and puts
 * the result page in the exam page's place. Page tests call settle() after a direct input, before
 * they read its effect.
 */
#include "core/widget/text_label.h"
#include "core/widget/theme/app_colors.h"
#include "features/offline_exam/api/presentation/exam_clock_pill.h"
#include "features/offline_exam/data/offline_exam_results_store.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"
#include "tests/offline_exam/exam_fixtures.h"
#include "tests/offline_exam/exam_pages_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QKeyEvent>

namespace zendor {
using namespace zendor::offline_exam;
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;

// An exam of two lessons ("ریاضی": questions 1..3, "فیزیک": 4..5), every correct answer 1.
OfflineExamResultPtr sampleExam(std::optional<qint64> minutes)
{
    // The id ranges 1..3 and 4..5 must agree with the i < 3 split below, which names the lesson of
    // a question. The weights are 2 and 1, and three wrong answers cost one right one.
    auto exam = test::examOf({test::examLesson(1, 3, 2), test::examLesson(4, 2, 1)}, 3, minutes);
    exam->testTakerName = QStringLiteral("سارا");
    exam->eduLevelMajor = QStringLiteral("دوازدهم - ریاضی");
    for (std::size_t i = 0; i < exam->testItems->size(); ++i) {
        auto& item = *exam->testItems->at(i);
        item.courseName = i < 3 ? QStringLiteral("ریاضی") : QStringLiteral("فیزیک");
        item.testPackageName = QStringLiteral("بسته یک");
        item.item->questionText = QStringLiteral("حاصل عبارت زیر کدام است؟");
    }
    exam->courses->at(0)->name = QStringLiteral("ریاضی");
    exam->courses->at(1)->name = QStringLiteral("فیزیک");
    return exam;
}

// Runs the controller without a page, so its state is read directly after the clock moves.
class OfflineExamClockTest : public ::testing::Test {
protected:
    // Declared before the controller, which is built from it: members are destroyed in reverse
    // order, so the clock outlives the controller.
    test::ManualWidgetClock clock;
    QObject context;
    OfflineExamStartController controller{clock};
};

TEST_F(OfflineExamClockTest, ATimedClockCountsDownShowsZeroForOneTickThenRunsOut)
{
    controller.startOfflineExamTimer(30);
    EXPECT_EQ(controller.state().time, QStringLiteral("00:30:00"));
    EXPECT_EQ(controller.state().status, OfflineExamStartStateStatus::timerTick);
    clock.advance(1s);
    EXPECT_EQ(controller.state().time, QStringLiteral("00:29:59"));
    EXPECT_EQ(controller.state().timeDuration, 1799);

    // These 1799 ticks end exactly at zero, which is still an ordinary tick. Only the next second
    // reports that time is up, so the user sees 00:00:00 for a full second and a limit of 30
    // minutes takes 1801 ticks to run out.
    clock.advance(1799s);
    EXPECT_EQ(controller.state().time, QStringLiteral("00:00:00"));
    EXPECT_EQ(controller.state().status, OfflineExamStartStateStatus::timerTick);
    clock.advance(1s);
    EXPECT_EQ(controller.state().status, OfflineExamStartStateStatus::timeIsUp);
    EXPECT_FALSE(controller.timerRunning());
    // Nothing may stay scheduled after the end, or a later tick could overwrite the final status;
    // the ten further seconds below check that.
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(10s);
    EXPECT_EQ(controller.state().status, OfflineExamStartStateStatus::timeIsUp);
}

TEST_F(OfflineExamClockTest, ALimitOfZeroRunsOutAtTheFirstTick)
{
    // Zero is a real limit and differs from nullopt, which means no limit and counts up.
    controller.startOfflineExamTimer(0);
    EXPECT_EQ(controller.state().time, QStringLiteral("00:00:00"));
    clock.advance(1s);
    EXPECT_EQ(controller.state().status, OfflineExamStartStateStatus::timeIsUp);
}

TEST_F(OfflineExamClockTest, AnUntimedClockCountsUpWithoutBound)
{
    controller.startOfflineExamTimer(std::nullopt);
    EXPECT_EQ(controller.state().time, QStringLiteral("00:00:00"));
    // Moves one second at a time for 360000 seconds, which passes both the day and the two-digit
    // hour. Posted Qt events are handled once per simulated hour, so they do not pile up over the
    // whole run.
    for (int second = 0; second < 100 * 3600; ++second) {
        clock.advance(1s);
        if (second % 3600 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(controller.state().time, QStringLiteral("100:00:00"));
    EXPECT_EQ(controller.secondCounter(), 100 * 3600);
}

TEST_F(OfflineExamClockTest, ClosingStopsTheClock)
{
    controller.startOfflineExamTimer(5);
    controller.close();
    EXPECT_FALSE(controller.timerRunning());
    // Closing must also take the scheduled tick back, not just mark the timer as stopped.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(OfflineExamClockColourTest, TheLastFiveMinutesAreYellowAndTheLastThreeRed)
{
    const AppColors colors = AppColors::forMode(ThemeMode::light);
    const QColor red = QColor::fromRgba(0xFFF44336);
    const QColor yellow = QColor::fromRgba(0xFFFFFF00);
    // The rows sit on both sides of each limit: 301 seconds is still the primary colour, 300 to
    // 181 is yellow, and 180 down to 0 is red. An untimed exam keeps the text colour even at 10
    // seconds, because there the number is time gone by, not time left.
    const struct {
        std::optional<qint64> seconds;
        bool timed;
        QColor expected;
    } cases[] = {
        {301, true, colors.primary},
        {300, true, yellow},
        {181, true, yellow},
        {180, true, red},
        {0, true, red},
        {std::nullopt, true, colors.text},
        {10, false, colors.text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(examClockColor(c.seconds, c.timed, colors), c.expected)
            << (c.seconds ? *c.seconds : -1) << " timed " << c.timed;
}

TEST_F(OfflineExamClockTest, QuestionsAreNumberedWithOptionIdsOneToFour)
{
    auto exam = sampleExam(std::nullopt);
    // A question without text still gets its number, so the numbering has no gap.
    exam->testItems->at(1)->item->questionText.reset();
    // The stored option carries id 77, but the loaded one must have id 3, its position. Answers
    // are recorded by that position, so a stored id must not come through.
    exam->testItems->at(0)->item->option3 = QStringLiteral(R"({"id": 77, "text": "سه"})");
    controller.loadOfflineExamQuestions(exam->testItems);
    const auto& items = *controller.state().items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.at(0).questionText, QStringLiteral("1. حاصل عبارت زیر کدام است؟"));
    EXPECT_EQ(items.at(1).questionText, QStringLiteral("2. "));
    ASSERT_TRUE(items.at(0).option3);
    EXPECT_EQ(items.at(0).option3->id, 3);

    OfflineExamStartController other(clock);
    // An entry without its question fails the whole load and leaves the items unset, instead of
    // showing an exam with a question left out. A second controller is used so that the first
    // one's loaded state plays no part.
    exam->testItems->at(2)->item.reset();
    other.loadOfflineExamQuestions(exam->testItems);
    EXPECT_EQ(other.state().status, OfflineExamStartStateStatus::failure);
    EXPECT_FALSE(other.state().items);
}

TEST_F(OfflineExamClockTest, TheSameOptionAgainClearsAnotherReplaces)
{
    // No page has been turned, so the index is 0 and the answers below go to question id 1.
    controller.loadOfflineExamQuestions(sampleExam(std::nullopt)->testItems);
    controller.answerOfflineExamQuestion(2);
    EXPECT_EQ(*controller.state().answers.find(1), 2);
    controller.answerOfflineExamQuestion(3);
    EXPECT_EQ(*controller.state().answers.find(1), 3);
    controller.answerOfflineExamQuestion(3);
    // Taking an option back removes the entry altogether, so the question later counts as
    // unanswered and not as wrong. The status is still answer, as for a new choice.
    EXPECT_FALSE(controller.state().answers.contains(1));
    EXPECT_EQ(controller.state().status, OfflineExamStartStateStatus::answer);
}

// Opens the exam page by its route, as the app does, and keeps the record so that tests can read
// its scores after the page is gone.
class OfflineExamStartPageTest : public test::ExamPagesFixture {
protected:
    OfflineExamStartPage& start(const OfflineExamResultPtr& exam)
    {
        exam_ = exam;
        // The record travels as a std::any holding an OfflineExamResultPtr, so the page and exam_
        // share one object. The type inside must match exactly, since a std::any is read back by
        // its stored type.
        navigator->pushNamed(routes::offlineExamStart, std::any(exam));
        settle();
        return *examPage;
    }
    QuestionView* viewOf(qint64 questionId)
    {
        // Searches the views that exist at this moment by question id, not by position. A null
        // result means that the pager holds no view for that question.
        for (QuestionView* view : examPage->pager()->findChildren<QuestionView*>())
            if (view->inputs().item.id == questionId)
                return view;
        return nullptr;
    }

    OfflineExamResultPtr exam_;
};

TEST_F(OfflineExamStartPageTest, TheClockTicksWithoutRebuildingTheQuestions)
{
    auto& page = start(sampleExam(30));
    EXPECT_EQ(page.clock()->time(), QStringLiteral("00:30:00"));
    EXPECT_EQ(page.title()->text(), QStringLiteral("ریاضی - بسته یک"));
    // A QPointer turns null when its widget is deleted, so it shows whether the tick replaced the
    // view. A plain pointer would dangle here.
    QPointer<QuestionView> first = viewOf(1);
    ASSERT_TRUE(first);
    tick();
    EXPECT_EQ(page.clock()->time(), QStringLiteral("00:29:59"));
    EXPECT_TRUE(first) << "a tick rebuilt the question pages";
    EXPECT_EQ(page.clock()->clockColor(), AppColors::forMode(ThemeMode::light).primary);
}

TEST_F(OfflineExamStartPageTest, AnOptionTappedOnAPageLandsOnThatPagesQuestion)
{
    start(sampleExam(30));
    QuestionView* second = viewOf(2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(examController->state().questionIndex, 0);
    // Calls the handler of the second question's view while the first is still the current page,
    // as a tap during a swipe would. The page must move to that view's index before it records the
    // answer, otherwise option 3 would land on question 1.
    second->inputs().onAnswer(3);
    settle();
    EXPECT_EQ(examController->state().questionIndex, 1);
    EXPECT_FALSE(examController->state().answers.contains(1));
    EXPECT_EQ(*examController->state().answers.find(2), 3);
}

TEST_F(OfflineExamStartPageTest, JumpingBelowOneShowsTheFirstQuestion)
{
    auto& page = start(sampleExam(30));
    // Numbers start at 1 and indexes at 0, so number 4 is index 3, the first question of the
    // second lesson, and the title changes with it.
    page.pager()->jumpToNumber(4);
    settle();
    EXPECT_EQ(examController->state().questionIndex, 3);
    EXPECT_EQ(page.title()->text(), QStringLiteral("فیزیک - بسته یک"));
    page.jumpDialog().showJumpToQuestionSheet();
    settle();
    // The dialog hands out its text controller as a weak pointer, so it has to be locked and
    // checked before the text is set.
    ASSERT_TRUE(page.jumpDialog().lastController().lock());
    page.jumpDialog().lastController().lock()->text = QStringLiteral("-2");
    press(dialogButton(QStringLiteral("تایید")));
    // Minus two is brought up to the first page rather than refused.
    EXPECT_EQ(page.pager()->currentPage(), 0);
}

TEST_F(OfflineExamStartPageTest, ContinuingTheEndDialogKeepsTheClockRunning)
{
    auto& page = start(sampleExam(30));
    press(page.endButton());
    ASSERT_EQ(overlays(), 1);
    // The clock goes on under the open dialog: three ticks from 30:00 leave 29:57.
    tick(3);
    press(dialogButton(OfflineExamStartPage::kContinueText));
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(page.clock()->time(), QStringLiteral("00:29:57"));
    EXPECT_EQ(navigator->currentContent(), examPage.data());
}

TEST_F(OfflineExamStartPageTest, CancellingScoresNothingAndSavesNothing)
{
    start(sampleExam(30));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape on the exam page does not close it at once but opens the dialog whose cancel button
    // is pressed next.
    QCoreApplication::sendEvent(examPage.data(), &escape);
    settle();
    press(dialogButton(OfflineExamStartPage::kCancelExamText));
    EXPECT_FALSE(examPage);
    EXPECT_EQ(navigator->depth(), 1);
    // The exam object outlives the page, so an unset total proves that cancelling did no scoring
    // at all.
    EXPECT_FALSE(exam_->totalScore);
    EXPECT_EQ(resultPagesOpened, 0);
    EXPECT_FALSE(preferences->getStringList(preference_keys::offlineExamResults));
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(OfflineExamStartPageTest, TimeUpOverTheEndDialogScoresOnceAndReplacesTheExamPage)
{
    auto& page = start(sampleExam(1));
    viewOf(1)->inputs().onAnswer(1);
    settle();
    press(page.endButton());
    // One minute takes 60 ticks to reach zero and one more to report that time is up. The end
    // dialog is already open, so two overlays are expected.
    tick(61);
    ASSERT_EQ(overlays(), 2) << "the time-up dialog opens over the end dialog";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &escape);
    settle();
    ASSERT_EQ(overlays(), 2) << "the time-up dialog cannot be dismissed";

    press(dialogButton(OfflineExamStartPage::kUnderstoodText));
    // One press closes both dialogs. The end dialog must not survive it, since it could finish the
    // exam a second time.
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(resultPagesOpened, 1);
    EXPECT_EQ(exam_->correct, 1);
    EXPECT_EQ(exam_->duration, QStringLiteral("00:01:00"));
    // The depth stays at 2 because the result page takes the exam page's place; pushing it on top
    // would give 3 and let the user go back into a finished exam.
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(navigator->currentContent(), resultPage.data());
    EXPECT_FALSE(examPage);

    // Leaving the result without saving reaches the page under the exam, the builder.
    resultPage->goBack();
    settle();
    press(dialogButton(OfflineExamResultPage::kNo));
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(OfflineExamStartPageTest, FinishingThroughTheEndDialogShowsTheScoredResultAndKeepsIt)
{
    // The list of saved results is opened first and stays under the exam, so the end of the test
    // can check that it shows the new record without being opened again.
    navigator->pushNamed(QStringLiteral("/results"));
    settle();
    ASSERT_TRUE(listPage->showsEmptyText());
    auto& page = start(sampleExam(30));
    // Right, wrong, right, and one chosen then taken back.
    const std::pair<qint64, qint64> choices[] = {{1, 1}, {2, 2}, {4, 1}, {5, 3}, {5, 3}};
    for (const auto& [question, option] : choices) {
        page.pager()->jumpToNumber(int(question)); // the ids are the numbers here
        settle();
        ASSERT_NE(viewOf(question), nullptr);
        viewOf(question)->inputs().onAnswer(option);
        settle();
    }
    tick(5);
    press(page.endButton());
    press(dialogButton(OfflineExamStartPage::kEndExamText));

    ASSERT_TRUE(resultPage);
    EXPECT_FALSE(examPage);
    EXPECT_EQ(resultPage->result(), exam_);
    EXPECT_EQ(exam_->answers, (OfflineExamAnswers{{1, 1}, {2, 2}, {4, 1}}));
    EXPECT_EQ(exam_->correct, 2);
    EXPECT_EQ(exam_->wrong, 1);
    EXPECT_EQ(exam_->noAnswer, 2);
    EXPECT_EQ(exam_->duration, QStringLiteral("00:00:05"));
    // The first lesson gives (1 - 1/3) / 3 = 22.22 and the second 1 / 2 = 50, so the total is
    // (22.22 * 2 + 50 * 1) / 3 = 31.48.
    QStringList scores;
    for (TextLabel* score : resultPage->findChildren<TextLabel*>(QStringLiteral("percentScore")))
        scores << score->text();
    // The total, then ریاضی (weight 2) and فیزیک, a wrong answer costing a third of a right one.
    EXPECT_EQ(scores, (QStringList{"% 31.48", "% 22.22", "% 50.00"}));

    resultPage->goBack();
    settle();
    press(dialogButton(OfflineExamResultPage::kYes));
    EXPECT_FALSE(resultPage);
    EXPECT_EQ(navigator->currentContent(), listPage.data());
    EXPECT_EQ(listPage->cards().size(), 1u);
    const auto stored = readOfflineExamResults(*preferences);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    // Comparing the whole JSON text shows that the stored record reads back with nothing lost or
    // changed.
    EXPECT_EQ(stored->front()->toJsonText(), exam_->toJsonText());
}

TEST_F(OfflineExamStartPageTest, TimeUpUnderAnotherPageReplacesOnlyTheExamPage)
{
    start(sampleExam(1));
    // Another page now covers the exam, whose clock keeps running underneath.
    navigator->pushNamed(QStringLiteral("/settingsPage"));
    const QPointer<QWidget> other = navigator->currentContent();
    tick(61);
    press(dialogButton(OfflineExamStartPage::kUnderstoodText));
    EXPECT_EQ(resultPagesOpened, 1);
    // The exam's entry is swapped in the middle of the stack. Replacing the topmost entry would
    // instead close the page the user is on.
    EXPECT_EQ(navigator->routeNames(),
              (QStringList{QStringLiteral("/"), routes::offlineExamResult, QStringLiteral("/settingsPage")}));
    EXPECT_EQ(navigator->currentContent(), other.data()) << "the page on top stays";
    // Deferred deletions are not carried out by an ordinary processEvents call at the same loop
    // level, so they are sent explicitly before checking that the exam page is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(examPage);
}

TEST_F(OfflineExamStartPageTest, ASecondTapOnFinishScoresNothingMore)
{
    auto exam = sampleExam(30);
    auto& page = start(exam);
    viewOf(1)->inputs().onAnswer(1);
    settle();
    press(page.endButton());
    QAbstractButton* end = dialogButton(OfflineExamStartPage::kEndExamText);
    ASSERT_NE(end, nullptr);
    // Both taps arrive before the closed dialog is deleted.
    end->click();
    end->click();
    settle();
    EXPECT_EQ(resultPagesOpened, 1);
    EXPECT_EQ(exam->correct, 1);
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(navigator->currentContent(), resultPage.data());
}

TEST_F(OfflineExamStartPageTest, WithoutARecordTheClockCountsUpAndFinishingOnlyClosesTheDialog)
{
    // The route argument holds a null record: no questions, an empty title and no limit, hence a
    // clock that counts up.
    auto& page = start(nullptr);
    EXPECT_EQ(page.pager()->count(), 0);
    tick(2);
    EXPECT_EQ(page.clock()->time(), QStringLiteral("00:00:02"));
    EXPECT_EQ(page.title()->text(), QString());
    press(page.endButton());
    press(dialogButton(OfflineExamStartPage::kEndExamText));
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(navigator->currentContent(), examPage.data());
    // With no record there is nothing to score, so the exam page stays open and no result page
    // appears.
    EXPECT_EQ(resultPagesOpened, 0);
}

TEST_F(OfflineExamStartPageTest, Screens)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        auto& page = start(sampleExam(6));
        const struct {
            int seconds;
            const char* name;
        } moments[] = {{0, "primary"}, {61, "yellow"}, {120, "red"}};
        for (const auto& moment : moments) {
            tick(moment.seconds);
            test::renderToPng(window, QStringLiteral("offline_exam_%1_%2").arg(theme, moment.name));
        }
        press(page.endButton());
        test::renderToPng(window, QStringLiteral("offline_exam_end_dialog_%1").arg(theme));
        // With 179 seconds left, 180 ticks bring up the time-up dialog; 200 leaves some room.
        tick(200);
        test::renderToPng(window, QStringLiteral("offline_exam_time_up_%1").arg(theme));
        press(dialogButton(OfflineExamStartPage::kUnderstoodText));
        test::renderToPng(window, QStringLiteral("offline_exam_result_%1").arg(theme));
        resultPage->goBack();
        settle();
        test::renderToPng(window, QStringLiteral("offline_exam_save_dialog_%1").arg(theme));
        // Declining to save closes the result page, so the second theme starts from the same stack
        // as the first.
        press(dialogButton(OfflineExamResultPage::kNo));
    }
}

} // namespace
} // namespace zendor
