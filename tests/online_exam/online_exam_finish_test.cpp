// The exam page's end: the timer's colours, time up and the user's end over one submission,
// finishing once, the resend of a failed time-up submission when the connection is back, and
// the user's exams page reading the server's time. On a navigator against a loopback server.
#include "tests/online_exam/online_exam_lists_fixture.h"

#include "core/widget/image/image_cache_service.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/primary_button.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "core/widget/toast_overlay.h"
#include "features/offline_exam/api/presentation/exam_clock_pill.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/presentation/application_lifecycle.h"
#include "features/online_exam/presentation/my_online_exam_list_page.h"
#include "features/online_exam/presentation/online_exam_start_page.h"
#include "tests/online_exam/take_exam_answers.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/render_to_png.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace zendor::test {
namespace {

using namespace online_exam;
using std::chrono::milliseconds;

// The page also closes with this id as its result, which is how the cases tell a finished exam
// from a page that is still open.
constexpr qint64 kExamId = 40;

// A page opened over the exam, as the settings page is from its app bar.
const QString kOtherPage = QStringLiteral("/settingsPage");

// The exam page stands on a real navigator: open pushes its route, the route's builder calls
// buildPage, and closedWith reads what the route returned. Two kinds of time run side by side. The
// countdown and the toasts follow the fixture's clock, which a case moves by hand, while the
// server's answers come over a socket and have to be waited for with eventually or
// awaitSubmission.
class OnlineExamFinishTest : public OnlineExamListsFixture {
protected:
    void SetUp() override
    {
        OnlineExamListsFixture::SetUp();
        // The time answer must be in place before a page opens, since loading the server's time is
        // the first thing the opened page does.
        serveJson(timePath(), R"({"data":")" + kServerNow.toString(Qt::ISODate).toUtf8() + R"("})");
        for (qint64 id = 1; id <= 3; ++id)
            questions.push_back(
                question_bank::TestItemEntity{.id = id,
                                              .questionText = QStringLiteral("%1. حاصل ۲ + ۳ کدام است؟").arg(id),
                                              .lessonCategory = QStringLiteral("ریاضی"),
                                              .lessonCoefficient = 3});
        // The start route builds its page through buildPage, so each push gets a new controller
        // and page. The empty root page gives the exam something to close to.
        navigatorWith(
            {RouteRow{QStringLiteral("/"),
                      [](const RouteArguments&) -> PageBuilder { return [](RouteScope&) { return new QWidget; }; }},
             RouteRow{
                 routes::onlineExamStart,
                 [this](const RouteArguments&) -> PageBuilder { return [this](RouteScope&) { return buildPage(); }; }},
             RouteRow{kOtherPage,
                      [](const RouteArguments&) -> PageBuilder { return [](RouteScope&) { return new QWidget; }; }}});
        navigator->pushNamed(QStringLiteral("/"));
        settle();
    }

    // The open-page flag is reached through free functions and outlives the fixture, so it is
    // cleared here lest a case that ended with its page open affect the next one.
    void TearDown() override
    {
        router.reset();
        window.reset();
        setOnlineExamPageOpen(false);
    }

    static QString timePath() { return api(QStringLiteral("zendor-information/time")); }
    static QString takePath() { return api(QStringLiteral("exam/take-exam")); }

    // Runs inside the push and reads examLeft, which open sets beforehand. It also replaces
    // controller and examPage, so after a second open both members refer to the new page.
    QWidget* buildPage()
    {
        controller = makeStart();
        auto exam = std::make_shared<OnlineExamListDataEntity>();
        exam->id = kExamId;
        exam->title = QStringLiteral("آزمون جامع");
        // The end is written with milliseconds because the plain ISO form would drop them, and
        // 300.5 s left would become 300 s.
        exam->endTime = kServerNow.addMSecs(examLeft.count()).toString(Qt::ISODateWithMs);
        examPage = new OnlineExamStartPage(
            controller, questions, exam,
            {{.appUtil = appUtil, .preferences = preferences, .imageCache = imageCache, .clock = &clock}});
        return examPage;
    }

    // Opens the exam page with `left` to go on the server's clock.
    void open(milliseconds left)
    {
        // Must come before the push, whose builder works the exam's end out from it.
        examLeft = left;
        // The task is kept, not awaited, because it completes only when the page closes.
        // closedWith picks it up later.
        opened.emplace(navigator->pushNamedForResult(routes::onlineExamStart));
        settle();
        // Any state but loading ends the wait, so a time that could not be read also lets open
        // return, as the retry picture needs.
        ASSERT_TRUE(eventually([this] {
            return controller && controller->state().status != OnlineExamStartStateStatus::loadingServerTime;
        }));
        settle();
    }

    // Sets the answer for every later submission until it is called again, which lets a case fail
    // the first attempt and accept the resend. The delay keeps a submission in flight while the
    // case acts.
    void answerTake(int status, QByteArray body, milliseconds delay = milliseconds(0))
    {
        server.answerWith(takePath(), [status, body = std::move(body), delay](const RecordedRequest&) {
            ScriptedAnswer answer = ScriptedAnswer::json(status, body);
            answer.delay = delay;
            return answer;
        });
    }

    // Runs what is already posted. It does not wait for an answer still on its way from the
    // server.
    void settle() { runPostedEvents(); }

    int overlays() { return OverlayHost::of(window.get()).routeCount(); }

    // The button of that name in the top dialog; null when none.
    QAbstractButton* dialogButton(const QString& name)
    {
        OverlayRoute* top = OverlayHost::of(window.get()).top();
        if (!top)
            return nullptr;
        // Buttons are matched by accessible name and must be visible, so a hidden one is not
        // pressed by mistake.
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->accessibleName() == name && button->isVisible())
                return button;
        return nullptr;
    }

    // The title the top dialog's submit button draws.
    QString submitFace()
    {
        // Found by object name because the face changes over the dialog's life. Without a dialog
        // or button the result is an empty string, which fails a comparison with a real text
        // instead of crashing.
        OverlayRoute* top = OverlayHost::of(window.get()).top();
        auto* button = top ? top->findChild<SubmitButton*>(QStringLiteral("endDialogSubmit")) : nullptr;
        return button ? button->button()->text() : QString();
    }

    void press(QAbstractButton* button)
    {
        // The assertion leaves only this helper: a missing button is recorded as a failure and the
        // calling case goes on.
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }

    // Waits for the submission in flight to answer.
    void awaitSubmission()
    {
        // This is also true before a submission has begun, so call it only once one is under way.
        ASSERT_TRUE(eventually([this] { return !controller->isSubmitting(); }));
        settle();
    }

    // The page's result once it closed; invalid while it stays.
    QVariant closedWith()
    {
        // An examPage that is not yet null means the page still stands, and awaiting its result
        // then would never end. The await moves the task out, so the result can be read once for
        // each open.
        if (!opened || examPage)
            return {};
        return awaitTask(std::move(*opened));
    }

    // Declared before imageCache, whose initialiser needs the folder's path.
    QTemporaryDir cacheFolder;
    std::shared_ptr<ImageCacheService> imageCache = std::make_shared<ImageCacheService>(cacheFolder.path());
    std::vector<question_bank::TestItemEntity> questions;
    milliseconds examLeft{std::chrono::minutes(30)};
    std::shared_ptr<OnlineExamStartController> controller;
    // Turns null by itself when the page is deleted, which the cases read as the page having
    // closed.
    QPointer<OnlineExamStartPage> examPage;
    std::optional<QCoro::Task<QVariant>> opened;
};

// Half a second parts the first two cases and already changes the colour, which pins the upper
// limit at 300 s. At 180 s the third colour holds.
TEST_F(OnlineExamFinishTest, TheTimerTakesItsColourFromTheWholeSecondsLeft)
{
    const AppColors light = AppColors::forMode(ThemeMode::light);
    const struct {
        const char* name;
        milliseconds left;
        QColor colour;
    } cases[] = {
        {"300.5 s", milliseconds(300500), light.primary},
        {"300 s", milliseconds(300000), QColor::fromRgba(0xFFFFFF00)},
        {"180 s", milliseconds(180000), QColor::fromRgba(0xFFF44336)},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        open(given.left);
        EXPECT_EQ(examPage->clock()->clockColor(), given.colour);
        EXPECT_EQ(examPage->timerArea()->currentWidget(), examPage->clock());
        // Closing the page here lets the next case open on the root page again.
        examPage->finishExam();
        settle();
    }
}

TEST_F(OnlineExamFinishTest, AnExamThatEndsUnderAnotherPageClosesItselfAndThatPageStaysOnTop)
{
    open(milliseconds(std::chrono::minutes(30)));
    navigator->pushNamed(kOtherPage);
    const QPointer<QWidget> other = navigator->currentContent();
    // The exam lies in the middle of the stack, so it has to remove its own route. Popping the top
    // one would take away the settings page and leave the exam.
    examPage->finishExam();
    settle();
    EXPECT_EQ(navigator->routeNames(), (QStringList{QStringLiteral("/"), kOtherPage}));
    EXPECT_EQ(navigator->currentContent(), other.data());
    // closedWith gives nothing while examPage is set, so the page's deferred deletion is carried
    // out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closedWith(), QVariant(kExamId)) << "the exam's opener has its result";
}

TEST_F(OnlineExamFinishTest, AResumeAfterTheEndOpensNoSecondDialogNorSendsAgain)
{
    answerTake(200, R"({"data":{}})");
    // The case never advances the clock: half a second left is little enough for time up to come
    // with the opening.
    open(milliseconds(500));
    awaitSubmission();
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(server.requestCount(takePath()), 1);
    examPage->onLifecycle(LifecycleChange::resumed);
    // The first time request came with the opening, the second comes from the resume.
    ASSERT_TRUE(eventually([this] { return server.requestCount(timePath()) == 2; }));
    // The request has arrived; its answer is handled once the server's clock is read.
    ASSERT_TRUE(eventually([this] { return controller->state().status == OnlineExamStartStateStatus::timeIsUp; }));
    settle();
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(server.requestCount(takePath()), 1);
    press(dialogButton(OnlineExamStartPage::kUnderstoodText));
    EXPECT_EQ(closedWith(), QVariant(kExamId));
}

TEST_F(OnlineExamFinishTest, TimeUpOverTheUsersEndSendsOnceAndClosesOnce)
{
    // The half-second delay keeps the user's submission in flight while the countdown runs out.
    answerTake(200, R"({"data":{}})", milliseconds(500));
    open(milliseconds(1500));
    examPage->showEndDialog(false);
    settle();
    press(dialogButton(OnlineExamStartPage::kEndExamText));
    // With 1500 ms left, moving on by 2000 ms passes the end by half a second.
    clock.advance(milliseconds(2000));
    settle();
    ASSERT_TRUE(controller->isSubmitting()) << "time up came during the user's submission";
    EXPECT_EQ(controller->state().status, OnlineExamStartStateStatus::timeIsUp);
    // The time-up dialog stands on top of the user's own end dialog.
    EXPECT_EQ(overlays(), 2);
    awaitSubmission();
    EXPECT_EQ(server.requestCount(takePath()), 1);
    EXPECT_TRUE(examPage) << "the time-up dialog waits for its button";
    // One press has to clear both dialogs and the page. If each dialog closed the page for itself,
    // the root page would be popped as well.
    press(dialogButton(OnlineExamStartPage::kUnderstoodText));
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(closedWith(), QVariant(kExamId));
    EXPECT_EQ(navigator->currentRoute()->name, QStringLiteral("/")) << "closed once, never past the page below";
    EXPECT_EQ(server.requestCount(takePath()), 1);
}

TEST_F(OnlineExamFinishTest, TheUsersEndDismissedWhileSendingStillFinishes)
{
    // A record for this exam, question 2 with option 1, gives the finish something to remove.
    pending->save({.examId = kExamId, .endTime = QStringLiteral("2030-05-01T11:00:00Z"), .answers = {{{2, 1}}}});
    answerTake(200, R"({"data":{}})", milliseconds(300));
    open(std::chrono::minutes(30));
    examPage->showEndDialog(false);
    settle();
    press(dialogButton(OnlineExamStartPage::kEndExamText));
    ASSERT_TRUE(controller->isSubmitting());
    // Takes the dialog away while the request is out. Finishing must hang on the submission's
    // answer and not on the dialog that began it.
    OverlayHost::of(window.get()).popTop();
    settle();
    awaitSubmission();
    EXPECT_EQ(closedWith(), QVariant(kExamId));
    EXPECT_FALSE(pending->get().has_value()) << "the kept record went with the finish";
    EXPECT_FALSE(isOnlineExamPageOpen());
}

// A failed time-up submission waits for the user: nothing sends it again on its own.
TEST_F(OnlineExamFinishTest, AFailedTimeUpSubmissionGoesAgainOnlyWhenTheUserAsks)
{
    answerTake(500, "{}");
    open(milliseconds(500));
    awaitSubmission();
    ASSERT_TRUE(submitFace() == OnlineExamStartPage::kResendText);
    // From here the server would accept, so a resend that nobody asked for would show up as a
    // second request.
    answerTake(200, R"({"data":{}})");
    // Two minutes give any timed retry ample room to fire.
    clock.advance(std::chrono::minutes(2));
    settle();
    EXPECT_EQ(server.requestCount(takePath()), 1);
    press(dialogButton(OnlineExamStartPage::kResendText));
    awaitSubmission();
    EXPECT_EQ(server.requestCount(takePath()), 2);
    // The same button changes from resending to closing once the submission has been taken.
    EXPECT_TRUE(submitFace() == OnlineExamStartPage::kUnderstoodText);
    press(dialogButton(OnlineExamStartPage::kUnderstoodText));
    EXPECT_EQ(closedWith(), QVariant(kExamId));
}

TEST_F(OnlineExamFinishTest, AResendTheServerRefusesAsClosedTellsTheUserDeletesTheAnswersAndLeaves)
{
    pending->save({.examId = kExamId, .endTime = kServerNow.toString(Qt::ISODate), .answers = {{{2, 1}}}});
    answerTake(500, "{}");
    open(milliseconds(500));
    // The resend face shows that the first attempt has failed and its answer has been handled, so
    // the server's next answer can be set.
    ASSERT_TRUE(eventually([this] { return submitFace() == OnlineExamStartPage::kResendText; }));

    // As the server refuses a submission after the end and its grace.
    answerTake(400, R"({"data":null,"metadata":{"error":{"field":"exam_id","detail":"x"},"pagination":null}})");
    // This refusal is a 400 that names exam_id, unlike the 500 before it, which only offers
    // another try. Its detail is a bare x, so the text checked below has to be the page's own
    // message.
    press(dialogButton(OnlineExamStartPage::kResendText));
    awaitSubmission();
    EXPECT_EQ(closedWith(), QVariant(kExamId)) << "the time-up dialog is no room without a door";
    EXPECT_FALSE(pending->get()) << "answers the server will never take are not kept";
    // With no dialog on top the list is empty and the check below fails cleanly, where a null
    // pointer would crash.
    const QList<TextLabel*> texts = OverlayHost::of(window.get()).top()
                                        ? OverlayHost::of(window.get()).top()->findChildren<TextLabel*>()
                                        : QList<TextLabel*>();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const TextLabel* label) {
        return label->text() == OnlineExamStartPage::kExamClosedMessage;
    })) << "the user is told why, over the page below";
    // The exam page is already gone, so this button only closes the message.
    press(dialogButton(OnlineExamStartPage::kUnderstoodText));
    EXPECT_EQ(overlays(), 0);
}

TEST_F(OnlineExamFinishTest, TheServersAnswerFinishesTheExamOrOffersTheResendWithTheRecordKept)
{
    for (const TakeExamAnswer& given : kTakeExamAnswers) {
        SCOPED_TRACE(given.name);
        // Saved anew in each round, because an accepted submission deletes the record.
        pending->save({.examId = kExamId, .endTime = QStringLiteral("2030-05-01T11:00:00Z"), .answers = {{{2, 1}}}});
        answerTake(given.status, given.body);
        open(std::chrono::minutes(30));
        examPage->showEndDialog(false);
        settle();
        press(dialogButton(OnlineExamStartPage::kEndExamText));
        awaitSubmission();
        // An accepted answer closes the page and drops the record. Any other leaves both, so no
        // answers are lost.
        EXPECT_EQ(!examPage, given.taken);
        EXPECT_EQ(pending->get().has_value(), !given.taken);
        if (given.taken) {
            EXPECT_EQ(closedWith(), QVariant(kExamId));
            // The rest of the round is for refused submissions only.
            continue;
        }
        const auto toasts = window->findChildren<ToastOverlay*>();
        EXPECT_TRUE(std::ranges::any_of(toasts, [](const ToastOverlay* toast) {
            return toast->message() == OnlineExamStartPage::kSendFailedToast;
        }));
        EXPECT_EQ(submitFace(), OnlineExamStartPage::kEndExamText) << "the user's end keeps its face";
        OverlayHost::of(window.get()).popTop();
        // Opened as time up, the dialog submits by itself with no press and meets the same
        // refusal, so this time its button must offer the resend.
        examPage->showEndDialog(true);
        awaitSubmission();
        EXPECT_EQ(submitFace(), OnlineExamStartPage::kResendText);
        EXPECT_TRUE(pending->get().has_value());
        // Closes the page that the refusal left open, so the next round starts from the root page.
        examPage->finishExam();
        settle();
    }
}

TEST_F(OnlineExamFinishTest, ScreensOfTheTimerAndTheEndDialogsInBothThemes)
{
    const QString themes[] = {QStringLiteral("light"), QStringLiteral("dark")};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString theme = themes[mode == ThemeMode::light ? 0 : 1];
        SCOPED_TRACE(theme.toStdString());
        // Set before the page is opened, so that it is built in this theme.
        AppThemeProvider::instance().setMode(mode);
        const struct {
            // The times fall on either side of the limits of 300 s and 180 s: 75 minutes is above
            // both, 240 s between them and 90 s below both.
            const char* name;
            milliseconds left;
        } colours[] = {{"primary", std::chrono::minutes(75)},
                       {"yellow", std::chrono::seconds(240)},
                       {"red", std::chrono::seconds(90)}};
        for (const auto& colour : colours) {
            open(colour.left);
            renderToPng(*examPage, QStringLiteral("online_exam_timer_%1_%2").arg(colour.name, theme));
            examPage->finishExam();
            settle();
        }

        // This text is no time, so the load fails and the timer area turns to its retry face.
        serveJson(timePath(), R"({"data":"soon"})");
        open(std::chrono::minutes(30));
        EXPECT_EQ(examPage->timerArea()->currentIndex(), 1) << "the retry";
        renderToPng(*examPage->timerArea(), QStringLiteral("online_exam_timer_retry_") + theme);
        // The delay holds the loading face long enough to be drawn, after which the clock appears
        // as index 2.
        serveJson(timePath(), R"({"data":")" + kServerNow.toString(Qt::ISODate).toUtf8() + R"("})", milliseconds(300));
        // Coming back to the application asks for the time again, which is what leads out of the
        // retry face.
        examPage->onLifecycle(LifecycleChange::resumed);
        settle();
        EXPECT_EQ(examPage->timerArea()->currentIndex(), 0) << "the loading indicator";
        renderToPng(*examPage->timerArea(), QStringLiteral("online_exam_timer_loading_") + theme);
        ASSERT_TRUE(eventually([this] { return examPage->timerArea()->currentIndex() == 2; }));

        examPage->showEndDialog(false);
        settle();
        renderToPng(*window, QStringLiteral("online_exam_end_dialog_") + theme);
        // The delayed failure leaves time to draw the dialog while it is sending.
        answerTake(500, "{}", milliseconds(300));
        press(dialogButton(OnlineExamStartPage::kEndExamText));
        renderToPng(*window, QStringLiteral("online_exam_end_dialog_sending_") + theme);
        awaitSubmission();
        // The failed submission leaves the user's dialog open, so it is removed before the time-up
        // dialog is drawn.
        OverlayHost::of(window.get()).popTop();
        clock.advance(std::chrono::seconds(5)); // the failure's toast goes
        settle();

        answerTake(500, "{}");
        examPage->showEndDialog(true);
        settle();
        renderToPng(*window, QStringLiteral("online_exam_time_up_sending_") + theme);
        awaitSubmission();
        EXPECT_TRUE(submitFace() == OnlineExamStartPage::kResendText);
        clock.advance(std::chrono::seconds(5)); // the toast goes
        settle();
        renderToPng(*window, QStringLiteral("online_exam_time_up_resend_") + theme);
        answerTake(200, R"({"data":{}})");
        press(dialogButton(OnlineExamStartPage::kResendText));
        awaitSubmission();
        EXPECT_TRUE(submitFace() == OnlineExamStartPage::kUnderstoodText);
        renderToPng(*window, QStringLiteral("online_exam_time_up_understood_") + theme);
        press(dialogButton(OnlineExamStartPage::kUnderstoodText));
        EXPECT_EQ(closedWith(), QVariant(kExamId));
        // Puts the time answer back without its 300 ms delay for the next theme's round.
        serveJson(timePath(), R"({"data":")" + kServerNow.toString(Qt::ISODate).toUtf8() + R"("})");
    }
    // The theme provider is one shared instance, so light is restored for the cases that follow,
    // such as the timer's, which compares with the light colours.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

TEST_F(OnlineExamFinishTest, TheUsersExamsPageReadsTheServersTimeWhenItOpens)
{
    serveJson(myListPath(), listAnswer("[]", std::pair{1, 1}));
    // The device runs three hours slow, so a page that trusted it would be 10800 s off.
    deviceNow = kServerNow.addSecs(-3 * 3600);
    auto* mine = new MyOnlineExamListPage(makeMyExams(), true, {appUtil, preferences}, clock, window.get());
    ASSERT_TRUE(eventually([this] { return examClock.serverOffset().has_value(); }));
    // The corrected clock must agree with the server to within a second, which leaves room for the
    // time the request takes.
    EXPECT_LE(std::abs(examClock.now().secsTo(kServerNow)), 1);
    EXPECT_EQ(server.requestCount(timePath()), 1);
    // The window is the page's parent, but a deleted child leaves its parent's list, so it is not
    // deleted twice.
    delete mine;
}

} // namespace
} // namespace zendor::test
