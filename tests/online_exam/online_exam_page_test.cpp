// The online exam page as its route opens it: answers land on the tapped page, their kept copy
// and its failure, the open-page flag however the page goes, the answer grid and the settings.
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "core/app/navigation/route_definition.h"
#include "core/storage/app_preferences.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/page_view.h"
#include "core/widget/primary_button.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "features/offline_exam/api/presentation/answer_sheet_row.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/presentation/application_lifecycle.h"
#include "features/online_exam/presentation/online_exam_start_page.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"
#include "features/settings/api/routes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

namespace zendor::test {
using offline_exam::AnswerCellFill;
using offline_exam::AnswerSheetRow;
using namespace zendor::question_bank;
namespace {

using namespace online_exam;
using std::chrono::milliseconds;

// The option ids come from the question id, so question 2 gets options 21 to 24. The answers the
// tests compare hold the position 1 to 4 and not these ids.
TestItemEntity question(qint64 id, const char* text, const char* lesson, qint64 coefficient)
{
    TestItemEntity item{.id = id,
                        .questionText = QString::fromUtf8(text),
                        .lessonCategory = QString::fromUtf8(lesson),
                        .lessonCoefficient = coefficient};
    item.option1 = option(id * 10 + 1, "۴");
    item.option2 = option(id * 10 + 2, "۵");
    item.option3 = option(id * 10 + 3, "۶");
    item.option4 = option(id * 10 + 4, "۷");
    // The same four contents appear again as a list, and they are read back through the fields
    // above, so those must be filled first.
    item.options = model::ImmutableList<QuestionContent>({*item.option1, *item.option2, *item.option3, *item.option4});
    return item;
}

// Runs the real start page inside a navigator, with a scripted server and a clock that the tests
// move by hand. Each push of the exam route goes through newPage(), which replaces the controller
// and page kept here. Tests act on the widgets and then read the controller's state, the kept copy
// or the recorded messages.
class OnlineExamPageTest : public OnlineExamListsFixture {
protected:
    void SetUp() override
    {
        OnlineExamListsFixture::SetUp();
        imageCache = std::make_shared<ImageCacheService>(folder.filePath(QStringLiteral("images")));
        // Ten o'clock lies inside the exam's window below, from nine to eleven, so the exam is
        // running with one hour left.
        serveJson(api(QStringLiteral("zendor-information/time")), R"({"data":"2030-05-01T10:00:00Z"})");
        exam = std::make_shared<OnlineExamListDataEntity>();
        exam->id = 40;
        exam->title = QStringLiteral("آزمون آزمایشی سراسری");
        exam->startTime = QStringLiteral("2030-05-01T09:00:00Z");
        exam->endTime = QStringLiteral("2030-05-01T11:00:00Z");
        // The first two questions share a lesson and the third starts another. The title and grid
        // tests rely on this: the header belongs to rows 0 and 2, and the title changes on
        // reaching the third page.
        questions = {question(1, "1. حاصل ۲ + ۳ کدام است؟", "ریاضی", 3),
                     question(2, "2. مشتق x² کدام است؟", "ریاضی", 3),
                     question(3, "3. یکای نیرو کدام است؟", "فیزیک", 2)};

        // Home and settings are empty widgets, because the tests only need somewhere to go. The
        // exam route builds a fresh page at each push, which lets one test open it more than once.
        std::vector<RouteRow> rows;
        rows.push_back(RouteRow{QStringLiteral("/"), [](const RouteArguments&) -> PageBuilder {
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        rows.push_back(RouteRow{routes::settings, [](const RouteArguments&) -> PageBuilder {
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        rows.push_back(RouteRow{routes::onlineExamStart, [this](const RouteArguments&) -> PageBuilder {
                                    return [this](RouteScope&) { return newPage(); };
                                }});
        navigatorWith(std::move(rows)).pushNamed(QStringLiteral("/"));
        // The window is the context object, so the connection ends with it and no message reaches
        // this fixture after TearDown has reset the window.
        QObject::connect(&SnackBarHost::of(window.get(), clock), &SnackBarHost::shown, window.get(),
                         [this](const QString& message) { snackBars << message; });
    }

    void TearDown() override
    {
        // The window goes first and takes its widgets along, and posted events run while the
        // fixture is still whole. The open flag and the theme live outside the fixture, so they
        // are put back by hand or the next test would start with them.
        window.reset();
        settle();
        setOnlineExamPageOpen(false);
        AppThemeProvider::instance().setMode(ThemeMode::light);
        OnlineExamListsFixture::TearDown();
    }

    // The fixture shares ownership of the controller, so a test can still read its state after the
    // page has gone. A test that checks the controller's own end must first drop this share.
    QWidget* newPage()
    {
        controller = makeStart();
        // The listener must come before the page is built, so that status changes made during
        // construction are recorded too.
        controller->listen(controller.get(),
                           [this](const OnlineExamStartState& state) { statuses.push_back(state.status); });
        auto* built = new OnlineExamStartPage(
            controller, questions, exam,
            {{.appUtil = appUtil, .preferences = preferences, .imageCache = imageCache, .clock = &clock}});
        page = built;
        return built;
    }

    // The reference is good only while the page lives. Tests that leave the route look at the page
    // pointer instead, which turns null when the widget is destroyed.
    OnlineExamStartPage& openPage()
    {
        navigator->pushNamed(routes::onlineExamStart);
        settle();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    static void settle() { runPostedEvents(); }

    // The built view of the page at index, if any.
    QuestionView* viewOf(int index) const
    {
        // A page that is not built gives null. The live widget may be the question view itself or
        // a wrapper around it, so both are tried.
        QWidget* live = page->pager()->pageView()->livePage(index);
        if (!live)
            return nullptr;
        if (auto* view = qobject_cast<QuestionView*>(live))
            return view;
        return live->findChild<QuestionView*>();
    }

    // The page index starts at 0 and the position at 1, so tapOption(0, 2) picks the second option
    // of the first question. A failed assertion here leaves this helper alone; the calling test
    // carries on.
    void tapOption(int pageIndex, int position)
    {
        QuestionView* view = viewOf(pageIndex);
        ASSERT_NE(view, nullptr) << "page " << pageIndex << " is not built";
        view->optionRow(position)->click();
        settle();
    }

    // Copies the pairs of question id and chosen position in the order the state holds them. The
    // comparison is therefore sensitive to order, which the restoring test needs.
    std::vector<std::pair<qint64, qint64>> answers() const
    {
        return {controller->state().answers.begin(), controller->state().answers.end()};
    }

    std::shared_ptr<ImageCacheService> imageCache;
    OnlineExam exam;
    std::vector<TestItemEntity> questions;
    std::shared_ptr<OnlineExamStartController> controller;
    QPointer<OnlineExamStartPage> page;
    // Grows through the whole test and is never cleared, so a test has to compare counts taken
    // before and after a step.
    std::vector<OnlineExamStartStateStatus> statuses;
    QStringList snackBars;
};

// An answer must follow the page that was tapped, not the current index. The index moves to 1 as
// soon as the swipe starts, while the first page can still be pressed.
TEST_F(OnlineExamPageTest, AnAnswerGoesToTheTappedPageEvenWhenTheSwipeReachedTheNext)
{
    OnlineExamStartPage& shown = openPage();
    EXPECT_EQ(shown.title()->text(), QStringLiteral("ریاضی (ضریب 3)"));
    shown.pager()->next();
    // Events run but the clock stands still, so the swipe has begun and not yet settled.
    QCoreApplication::processEvents();
    ASSERT_EQ(controller->state().questionIndex, 1) << "the swipe already heads to the second page";
    tapOption(0, 2);
    // Question 1 gets position 2. Had the current index been used, the pair would have been {2,
    // 2}.
    EXPECT_EQ(answers(), (std::vector<std::pair<qint64, qint64>>{{1, 2}}));
    // Lets the first swipe land on index 1. The next one then ends at index 2, where position 4 is
    // stored for question 3.
    clock.advance(PageView::kSettleDuration);
    settle();
    shown.pager()->next();
    clock.advance(PageView::kSettleDuration);
    settle();
    EXPECT_EQ(shown.title()->text(), QStringLiteral("فیزیک (ضریب 2)"));
    tapOption(2, 4);
    EXPECT_EQ(answers(), (std::vector<std::pair<qint64, qint64>>{{1, 2}, {3, 4}}));
}

// The cases share one opened page and run in order, so a case that left the exam would also stop
// those after it. The target is found inside the loop, because the last case opens and closes the
// grid first.
TEST_F(OnlineExamPageTest, BackLeavesTheExamOpenWhereverTheFocusIs)
{
    // Escape goes to whatever holds the focus; a closed dialog leaves it to the navigator.
    const struct {
        const char* name;
        std::function<QWidget*(OnlineExamStartPage&)> focus;
    } cases[] = {
        {"the navigator", [this](OnlineExamStartPage&) -> QWidget* { return navigator; }},
        {"the answer sheet button",
         [](OnlineExamStartPage& shown) -> QWidget* {
             for (auto* button : shown.findChildren<QAbstractButton*>())
                 if (button->text() == OnlineExamStartPage::kAnswerSheetText)
                     return button;
             return nullptr;
         }},
        {"after the answer grid closed",
         [this](OnlineExamStartPage& shown) -> QWidget* {
             shown.openAnswerGrid();
             settle();
             EXPECT_TRUE(OverlayHost::of(window.get()).top());
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // The key goes straight to the top overlay, so the grid takes this Escape and not the
             // page under it.
             QCoreApplication::sendEvent(OverlayHost::of(window.get()).top(), &escape);
             settle();
             EXPECT_FALSE(OverlayHost::of(window.get()).top()) << "Escape closes the sheet first";
             // Closing the grid may leave no widget with the focus, and then the navigator stands
             // in as the target.
             QWidget* focused = QApplication::focusWidget();
             return focused ? focused : navigator;
         }},
    };
    openPage();
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        QWidget* target = given.focus(*page);
        ASSERT_NE(target, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Qt passes a key event that a widget ignores on to its parent, so sending it to the
        // button also tests the way up to the navigator.
        QCoreApplication::sendEvent(target, &escape);
        settle();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(navigator->currentRoute()->name, routes::onlineExamStart);
        EXPECT_TRUE(isOnlineExamPageOpen());
    }
}

TEST_F(OnlineExamPageTest, TheKeptCopyIsWrittenHalfASecondAfterAChoiceAndAFailedWriteIsToldOnce)
{
    openPage();
    tapOption(0, 3);
    // Stops one millisecond short of the delay, where nothing may be written yet. The next
    // millisecond completes it and the copy appears.
    clock.advance(OnlineExamStartController::kSaveDelay - milliseconds(1));
    EXPECT_FALSE(pending->get());
    clock.advance(milliseconds(1));
    ASSERT_TRUE(pending->get());
    EXPECT_EQ(pending->get()->front().answers, (OnlineExamAnswers{{1, 3}}));
    EXPECT_EQ(pending->get()->front().endTime, exam->endTime);

    // The kept answers' file can no longer be written: its place is taken by a folder.
    const QString file = folder.filePath(keptAnswersFileName);
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    // The three positions differ from the kept 3 and from one another, and each is followed by the
    // full delay. That gives three separate attempts to write, where quick taps in a row could
    // share one, yet a single message is expected.
    for (int position : {1, 2, 4}) {
        tapOption(0, position);
        clock.advance(OnlineExamStartController::kSaveDelay);
        settle();
    }
    const QString failed = OnlineExamStartPage::kSaveFailedMessage;
    EXPECT_EQ(snackBars.count(failed), 1) << snackBars.join('|').toStdString();
}

TEST_F(OnlineExamPageTest, ALinkThatReplacesTheStackClearsTheOpenFlagAndWritesTheWaitingSave)
{
    openPage();
    EXPECT_TRUE(isOnlineExamPageOpen());
    tapOption(0, 2);
    // The clock has not moved since the tap, so the delayed save is still waiting. The copy found
    // below can only come from the page being removed.
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/"), noRouteStays);
    settle();
    EXPECT_EQ(page, nullptr);
    EXPECT_FALSE(isOnlineExamPageOpen()) << "home may offer the unfinished exam again";
    ASSERT_TRUE(pending->get());
    EXPECT_EQ(pending->get()->front().answers, (OnlineExamAnswers{{1, 2}}));
}

TEST_F(OnlineExamPageTest, LeavingTheApplicationWritesTheWaitingSaveAndComingBackReadsTheTimeAgain)
{
    OnlineExamStartPage& shown = openPage();
    // The countdown needs the server's time, which arrives through a real request, so the test
    // waits for it before going on.
    ASSERT_TRUE(eventually([&] { return controller->countdownRunning(); }));
    tapOption(0, 4);
    auto* lifecycle = shown.findChild<ApplicationLifecycle*>();
    ASSERT_NE(lifecycle, nullptr);
    // The handler is called directly, since a test cannot suspend the application. The clock stays
    // still, so the kept copy cannot be due to the ordinary delay.
    lifecycle->onStateChanged(Qt::ApplicationSuspended);
    ASSERT_TRUE(pending->get()) << "written at once, not half a second later";
    EXPECT_EQ(pending->get()->front().answers, (OnlineExamAnswers{{1, 4}}));
    EXPECT_FALSE(controller->countdownRunning());
    const QString timePath = api(QStringLiteral("zendor-information/time"));
    // Counted after the first read has finished, so the return must add exactly one request.
    const int read = server.requestCount(timePath);
    lifecycle->onStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(eventually([&] { return controller->countdownRunning(); }));
    EXPECT_EQ(server.requestCount(timePath), read + 1);
}

// Removes the page once while the time is being read and once while the answers are being sent. In
// both rounds the controller must end with its page, and the late answer must find nothing to
// touch.
TEST_F(OnlineExamPageTest, ThePageMayGoWhileARequestIsOnItsWay)
{
    const QString timePath = api(QStringLiteral("zendor-information/time"));
    const QString takePath = api(QStringLiteral("exam/take-exam"));
    // The answer is held back for 200 milliseconds, which leaves time to remove the page while the
    // request is open.
    serveJson(takePath, R"({"data":{}})", milliseconds(200));
    for (const bool submitting : {false, true}) {
        SCOPED_TRACE(submitting ? "sending the answers" : "reading the server's time");
        // The first round slows the time so that the page is still loading it. The second needs it
        // at once, because submitting starts from a running countdown.
        serveJson(timePath, R"({"data":"2030-05-01T10:00:00Z"})", submitting ? milliseconds(0) : milliseconds(200));
        OnlineExamStartPage& shown = openPage();
        if (submitting) {
            ASSERT_TRUE(
                eventually([&] { return controller->state().status == OnlineExamStartStateStatus::timerTick; }));
            shown.showEndDialog(false);
            settle();
            auto* confirm = window->findChild<SubmitButton*>(QStringLiteral("endDialogSubmit"));
            ASSERT_NE(confirm, nullptr);
            confirm->button()->click();
            ASSERT_TRUE(controller->isSubmitting());
        } else {
            ASSERT_EQ(controller->state().status, OnlineExamStartStateStatus::loadingServerTime);
        }
        navigator->pushNamedAndRemoveUntil(QStringLiteral("/"), noRouteStays);
        settle();
        ASSERT_EQ(page, nullptr);
        const std::weak_ptr<OnlineExamStartController> gone = controller;
        // The fixture's own share has to go first. If the weak pointer still held after that,
        // something else, such as the open request, would be keeping the controller alive.
        controller.reset();
        ASSERT_TRUE(gone.expired()) << "the holder went with its page";
        // The answer arrives for a holder that is gone: nothing may touch it.
        ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
        settle();
    }
}

TEST_F(OnlineExamPageTest, OpeningAgainRestoresTheAnswersAtTheLastAnsweredQuestion)
{
    // The id and end time are those of the fixture's exam. The order matters: question 2 was
    // answered last, so the page must open at index 1, although question 3 lies further on.
    pending->save({.examId = 40, .endTime = exam->endTime, .answers = OnlineExamAnswers{{3, 1}, {2, 4}}});
    OnlineExamStartPage& shown = openPage();
    // Moving the clock by zero lets work that is due now run without any time passing.
    clock.advance(milliseconds(0));
    settle();
    EXPECT_EQ(answers(), (std::vector<std::pair<qint64, qint64>>{{3, 1}, {2, 4}}));
    EXPECT_EQ(controller->state().questionIndex, 1);
    EXPECT_EQ(shown.pager()->currentPage(), 1);
    ASSERT_NE(viewOf(1), nullptr);
    EXPECT_EQ(viewOf(1)->inputs().groupValue, 4);
}

TEST_F(OnlineExamPageTest, TheGridCountsTheUnansweredHeadsEachLessonAndATapMovesThere)
{
    OnlineExamStartPage& shown = openPage();
    tapOption(0, 2);
    shown.openAnswerGrid();
    settle();
    auto* grid = window->findChild<QWidget*>(QStringLiteral("onlineExamAnswerGrid"));
    ASSERT_NE(grid, nullptr);
    // One of the three questions is answered, which leaves two.
    EXPECT_EQ(grid->findChild<TextLabel*>(QStringLiteral("unansweredCount"))->text(),
              QStringLiteral("تعداد سوال پاسخ داده نشده: 2"));
    const auto rows = grid->findChildren<AnswerSheetRow*>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_NE(rows[0]->titleLabel(), nullptr);
    EXPECT_EQ(rows[1]->titleLabel(), nullptr) << "the second question of the same lesson has no header";
    EXPECT_NE(rows[2]->titleLabel(), nullptr);
    EXPECT_EQ(rows[0]->bar()->fillOf(2), AnswerCellFill::choiceWithoutCorrect);
    // The third row stands for index 2, and the pager needs its settle time before the current
    // page can be checked there.
    rows[2]->bar()->click();
    clock.advance(PageView::kSettleDuration);
    settle();
    EXPECT_EQ(OverlayHost::of(window.get()).top(), nullptr) << "the tap closes the grid";
    EXPECT_EQ(shown.pager()->currentPage(), 2);
}

TEST_F(OnlineExamPageTest, ASavedSettingRedrawsTheQuestionsHalfASecondLater)
{
    OnlineExamStartPage& shown = openPage();
    shown.openSettings();
    settle();
    ASSERT_EQ(navigator->currentRoute()->name, routes::settings);
    // The value true is what settings hands back when something was saved, and it is what starts
    // the delayed redraw.
    navigator->popPage(QVariant(true));
    settle();
    const auto redraws = [this] {
        return std::count(statuses.begin(), statuses.end(), OnlineExamStartStateStatus::answer);
    };
    // Taken after the return has settled, so earlier answer states do not count. The number must
    // hold until the last millisecond of the delay and then rise by one.
    const auto before = redraws();
    clock.advance(OnlineExamStartPage::kSettingsRedrawDelay - milliseconds(1));
    EXPECT_EQ(redraws(), before);
    clock.advance(milliseconds(1));
    settle();
    EXPECT_EQ(redraws(), before + 1);
}

} // namespace
} // namespace zendor::test
