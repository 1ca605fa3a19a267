/*
 * Checks the review of a question package on two levels: the controller alone, by adding events
 * and reading the states it emits, and the page, by clicking its widgets and reading what they
 * show. Both load through the download stack from a scripted loopback server, so a test sets the
 * server's answer first and opens or loads afterwards. The fixture appends each emitted state to
 * `received`, and waitFor() looks only at the last one. Tests that open a second page therefore
 * clear the list before they do so.
 */
#include "tests/subscription_viewer/subscription_viewer_fixture.h"

#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"
#include "core/widget/text_label.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"
#include "tests/test_support/render_to_png.h"

#include <QPointer>
#include <QTest>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

// Three questions, the last without text and without a correct answer.
QByteArray threeQuestionsOneWithoutText()
{
    // Index 2 is the third question. Its two fields are present but null, which is a different
    // input from fields left out.
    Json body = Json::parse(questionsBody(3).toStdString());
    body["data"][2]["question_text"] = nullptr;
    body["data"][2]["correct_answer"] = nullptr;
    return QByteArray::fromStdString(body.dump());
}

// Tests of the controller without a page. The fixture's `controller_` stays empty here, so each
// test has to hold the controller that loaded() returns for as long as it sends events.
class SubscriptionViewerController : public SubscriptionViewerFixture {
protected:
    // A controller that has loaded the answer.
    std::shared_ptr<SubscriptionReviewTestPackageController> loaded(const QByteArray& body)
    {
        downloads.server.answer(detailPath(), ScriptedAnswer::json(200, body));
        auto controller = makeController();
        controller->add(subscription_review_test_package_event::loadTestItems{.testPackageId = kPackageId,
                                                                              .categoryId = kLessonId});
        // Not fatal, because the function returns a value; a failed load shows up again in the
        // caller's own checks.
        EXPECT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
        return controller;
    }

    // Adds one event and checks the state that answers it. It waits for the list to grow rather
    // than for the expected status, so a wrong status fails at the comparison instead of running
    // into the timeout.
    void send(SubscriptionReviewTestPackageController& controller, auto event,
              SubscriptionReviewTestPackageStatus expected)
    {
        // Taken before add(), so that a state emitted during the call itself is counted too.
        const std::size_t before = received.size();
        controller.add(std::move(event));
        EXPECT_TRUE(eventually([&] { return received.size() > before; }));
        EXPECT_EQ(received.back().status, expected);
    }
};

TEST_F(SubscriptionViewerController, LoadsNumberedQuestionsInServerOrderWithoutStoringThem)
{
    auto controller = loaded(threeQuestionsOneWithoutText());
    // The whole list is compared, so an extra state between loading and loaded would fail as well.
    ASSERT_EQ(statuses(),
              (std::vector<SubscriptionReviewTestPackageStatus>{SubscriptionReviewTestPackageStatus::loadingQuestions,
                                                                SubscriptionReviewTestPackageStatus::loadedQuestions}));
    const SubscriptionReviewTestPackageState& state = received.back();
    ASSERT_TRUE(state.items.has_value());
    ASSERT_EQ(state.items->size(), 3u);
    EXPECT_EQ(state.items->at(0).questionText, QStringLiteral("1. سوال 1"));
    EXPECT_EQ(state.items->at(1).questionText, QStringLiteral("2. سوال 2"));
    // A question without text still gets its number: the prefix "3. " is left with nothing behind
    // it.
    EXPECT_EQ(state.items->at(2).questionText, QStringLiteral("3. "));
    EXPECT_EQ(state.questionNumber, std::nullopt) << "the load leaves the position as it was";
    EXPECT_EQ(controller->workingList().size(), 3u);
    EXPECT_TRUE(model::toText(state).startsWith(QStringLiteral("SubscriptionReviewTestPackageState(status: "
                                                               "SubscriptionReviewTestPackageStatus.loadedQuestions")));

    // The lesson id travels as `cat_id`; the package id is already part of the path.
    const RecordedRequest request = downloads.server.requests(detailPath()).last();
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("cat_id")), QString::number(kLessonId));
    // Loading for review must leave no trace: no questions in the database, no package marked as
    // downloaded and no preferences file.
    EXPECT_TRUE(downloads.storedQuestionIds(kPackageId).empty());
    EXPECT_FALSE(awaitTask(downloads.local->isPackageDownloaded(kPackageId)));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("preferences.json"))))
        << "nothing was written to the preferences";
}

TEST_F(SubscriptionViewerController, AnEmptyListLeavesItemsAbsentAndShowAnswerFails)
{
    auto controller = loaded(R"({"data":[]})");
    // An empty list from the server is reported as absent items, not as an empty vector, so
    // readers of the state must check the optional first.
    EXPECT_FALSE(received.back().items.has_value());
    EXPECT_TRUE(controller->workingList().empty());
    // There is no question to show an answer for, so the status turns to failed, but without a
    // failure object. The page relies on that difference to keep its error text hidden.
    send(*controller, subscription_review_test_package_event::showAnswer{},
         SubscriptionReviewTestPackageStatus::failed);
    EXPECT_FALSE(received.back().failure.has_value()) << "not a load failure: nothing is told";
}

TEST_F(SubscriptionViewerController, AnsweringShowingAndMovingFollowTheReviewPlayer)
{
    // Positions count from zero and a fresh load has none. The first showAnswer below is sent
    // without a position and gets id 12, so a missing position stands for the first question.
    auto controller = loaded(threeQuestionsOneWithoutText());
    // Question 1: options 11 … 14, option 2 (id 12) correct.
    send(*controller, subscription_review_test_package_event::showAnswer{},
         SubscriptionReviewTestPackageStatus::showAnswer);
    EXPECT_EQ(received.back().correctAnswer, 12);
    EXPECT_TRUE(received.back().answerShown);

    // The group value is an option's id, not its place: 13 is the third option of question 1.
    send(*controller, subscription_review_test_package_event::answer{.groupValue = 13},
         SubscriptionReviewTestPackageStatus::answer);
    EXPECT_EQ(received.back().answer, 13);
    EXPECT_EQ(received.back().correctAnswer, std::nullopt) << "choosing hides a shown answer";
    EXPECT_FALSE(received.back().answerShown);

    send(*controller, subscription_review_test_package_event::showAnswer{},
         SubscriptionReviewTestPackageStatus::showAnswer);
    // Showing the answer keeps the choice, whereas choosing, as checked above, clears a shown
    // answer.
    EXPECT_EQ(received.back().answer, 13);
    // Position 2 is the third question. Moving drops the choice, the correct answer and the shown
    // flag together, so nothing of question 1 carries over.
    send(*controller, subscription_review_test_package_event::goToQuestion{.questionNumber = 2},
         SubscriptionReviewTestPackageStatus::goToQuestion);
    EXPECT_EQ(received.back().questionNumber, 2);
    EXPECT_EQ(received.back().answer, std::nullopt);
    EXPECT_EQ(received.back().correctAnswer, std::nullopt);
    EXPECT_FALSE(received.back().answerShown);

    // Question 3 has no correct answer: the explanation shows, no option is marked.
    send(*controller, subscription_review_test_package_event::showAnswer{},
         SubscriptionReviewTestPackageStatus::showAnswer);
    EXPECT_EQ(received.back().correctAnswer, std::nullopt);
    EXPECT_TRUE(received.back().answerShown);

    // With three questions the valid positions are 0 to 2. Moving to 3 is still accepted and
    // reported; only the request for its answer fails.
    send(*controller, subscription_review_test_package_event::goToQuestion{.questionNumber = 3},
         SubscriptionReviewTestPackageStatus::goToQuestion);
    send(*controller, subscription_review_test_package_event::showAnswer{},
         SubscriptionReviewTestPackageStatus::failed);
}

TEST_F(SubscriptionViewerController, ACorrectNumberOutsideTheOptionsOrAnOptionWithoutIdMarksNothing)
{
    Json body = Json::parse(questionsBody(2).toStdString());
    // Question 1 points at option 7 where the options run from 1 to 4. Question 2 keeps the
    // correct number 2, but that option has no id to report.
    body["data"][0]["correct_answer"] = 7;
    body["data"][1]["option_2"]["id"] = nullptr;
    auto controller = loaded(QByteArray::fromStdString(body.dump()));
    for (qint64 index : {0, 1}) {
        SCOPED_TRACE(index);
        send(*controller, subscription_review_test_package_event::goToQuestion{.questionNumber = index},
             SubscriptionReviewTestPackageStatus::goToQuestion);
        // Neither case counts as a failure: the answer is shown and just has no option to mark,
        // unlike a position past the end, which fails.
        send(*controller, subscription_review_test_package_event::showAnswer{},
             SubscriptionReviewTestPackageStatus::showAnswer);
        EXPECT_EQ(received.back().correctAnswer, std::nullopt);
        EXPECT_TRUE(received.back().answerShown);
    }
}

// Tests of the page with its controller, which open() creates as a pair.
class SubscriptionViewerPage : public SubscriptionViewerFixture {
protected:
    QString shownFailure() const { return page_->failureText()->text(); }
};

TEST_F(SubscriptionViewerPage, EveryOpeningFetchesAgainAndStartsAtTheFirstQuestion)
{
    downloads.server.answer(detailPath(), ScriptedAnswer::json(200, questionsBody(12)));
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
    ASSERT_NE(page_->navigationBar(), nullptr);
    EXPECT_EQ(page_->navigationBar()->counter()->counterText(), QStringLiteral("1 / 12"));
    // jumpToNumber() counts from one, as the counter does, while currentPage() and the
    // controller's position count from zero: number 5 is page 4.
    page_->pager()->jumpToNumber(5);
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::goToQuestion));
    EXPECT_EQ(page_->navigationBar()->counter()->counterText(), QStringLiteral("5 / 12"));

    // Drops the first page's states, so that the wait below is about the second opening.
    received.clear();
    // open() deletes the earlier page and builds a new controller, so the position reached before
    // is not carried over.
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
    // One request for each opening: the second page does not reuse the questions the first one
    // loaded.
    EXPECT_EQ(requestCount(), 2);
    EXPECT_EQ(page_->pager()->currentPage(), 0);
    EXPECT_EQ(page_->navigationBar()->counter()->counterText(), QStringLiteral("1 / 12"));
    ASSERT_NE(currentView(), nullptr);
    EXPECT_EQ(currentView()->inputs().item.questionText, QStringLiteral("1. سوال 1"));
    // Choices are made by option id, which matches the ids the controller reports as answer and
    // correct answer.
    EXPECT_TRUE(currentView()->inputs().useOptionIds);
    EXPECT_EQ(currentView()->favoriteButton(), nullptr);
    EXPECT_EQ(currentView()->inputs().padding, QMargins(24, 0, 24, 0));
}

TEST_F(SubscriptionViewerPage, ShowsTheIndicatorWithoutBarWhileLoading)
{
    // A late answer rather than none: a request still open when the test ends crashed the
    // process at exit.
    downloads.server.answer(detailPath(), ScriptedAnswer::json(200, questionsBody(2)).after(std::chrono::seconds(2)));
    // The answer is two seconds late, which leaves time to look at the page while it is still
    // loading.
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadingQuestions));
    EXPECT_TRUE(page_->loadingIndicator()->isVisible());
    // The bar does not exist yet, as opposed to being hidden, so code that uses navigationBar()
    // before the first load has to check for null.
    EXPECT_EQ(page_->navigationBar(), nullptr);
    EXPECT_FALSE(page_->pager()->isVisible());
    // Waits the delay out, so that the request is finished before the fixture is torn down.
    EXPECT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
}

TEST_F(SubscriptionViewerPage, JumpsToTheQuestionNumberOnLoadedQuestions)
{
    downloads.server.answer(detailPath(), ScriptedAnswer::json(200, questionsBody(4)));
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
    // The position moves without the pager; the next load keeps it and the pager follows.
    controller_->add(subscription_review_test_package_event::goToQuestion{.questionNumber = 2});
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::goToQuestion));
    // goToQuestion alone does not move the pager. At this moment the controller stands at 2 and
    // the pager still at 0.
    EXPECT_EQ(page_->pager()->currentPage(), 0);
    // The same scripted answer serves this second request. A load keeps the position, so the
    // loaded state carries 2 and the page brings the pager there.
    controller_->add(
        subscription_review_test_package_event::loadTestItems{.testPackageId = kPackageId, .categoryId = kLessonId});
    // Waits on the pager itself: the status was loadedQuestions once before, and the jump is what
    // counts.
    ASSERT_TRUE(eventually([&] { return page_->pager()->currentPage() == 2; }));
}

TEST_F(SubscriptionViewerPage, AnEmptyListReadsOneOfOneAndShowAnswerChangesNothing)
{
    downloads.server.answer(detailPath(), ScriptedAnswer::json(200, R"({"data":[]})"));
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
    ASSERT_NE(page_->navigationBar(), nullptr);
    // The counter never reads "1 / 0": without questions the total is shown as 1, and the next
    // button is off.
    EXPECT_EQ(page_->navigationBar()->counter()->counterText(), QStringLiteral("1 / 1"));
    EXPECT_FALSE(page_->navigationBar()->nextButton()->isEnabled());
    // Kept to compare by address after the failure; a rebuilt bar could show the same text and
    // still be another object.
    QuestionNavigationBar* bar = page_->navigationBar();
    QTest::mouseClick(page_->showAnswerButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::failed));
    EXPECT_EQ(page_->navigationBar(), bar) << "the bar is not rebuilt on failed";
    // This failed state carries no failure, so the page stays as it is, in contrast to a load that
    // failed.
    EXPECT_FALSE(page_->failureText()->isVisible());
    EXPECT_TRUE(page_->pager()->isVisible());
}

// Answers that fail the load: the message is shown and the retry loads again.
struct BadAnswer {
    // Names the case in the test's name, once spaces and signs are removed.
    const char* what;
    // A function rather than a ready answer, since the parameters are made before any fixture or
    // its server exists.
    std::function<void(DownloadFixture&)> arrange;
    QString message;
};

// Runs the page tests' setup once for each bad answer.
class SubscriptionViewerFailure : public SubscriptionViewerPage, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(SubscriptionViewerFailure, ShowsTheMessageAndRetriesOnce)
{
    // Has to run before open(), which starts the load at once.
    GetParam().arrange(downloads);
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::failed));
    EXPECT_TRUE(page_->failureText()->isVisible());
    EXPECT_EQ(shownFailure(), GetParam().message);
    ASSERT_TRUE(page_->retryButton()->isVisible());

    // Needed for the offline case; the others never left the network. The good answer below
    // replaces the bad one for the same path.
    downloads.goOnline();
    downloads.server.answer(detailPath(), ScriptedAnswer::json(200, questionsBody(2)));
    // The retry is measured against this count, so the test does not depend on how many requests
    // the failed load sent.
    const int before = requestCount();
    QTest::mouseClick(page_->retryButton(), Qt::LeftButton);
    // The second press follows without waiting for an answer, so it arrives while the first retry
    // is still under way.
    QTest::mouseClick(page_->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
    // Gives a second request the chance to arrive, so that the count below would catch it.
    test::drainEvents();
    EXPECT_EQ(requestCount(), before + 1) << "a double press sends one request";
    EXPECT_TRUE(page_->pager()->isVisible());
}

// The message depends on where the load breaks: without a network it is the no-internet text, a
// 404 shows the detail the server sent, and a 200 whose JSON has the wrong shape gives the page's
// general text.
INSTANTIATE_TEST_SUITE_P(
    Answers, SubscriptionViewerFailure,
    ::testing::Values(BadAnswer{"offline", [](DownloadFixture& d) { d.goOffline(); }, kNoInternetMessage},
                      BadAnswer{"404 with a detail",
                                [](DownloadFixture& d) {
                                    d.server.answer(
                                        DownloadFixture::path(kPackageId),
                                        ScriptedAnswer::json(
                                            404, R"({"metadata":{"error":{"detail":"بسته خریداری نشده است"}}})"));
                                },
                                QStringLiteral("بسته خریداری نشده است")},
                      BadAnswer{"data of the wrong kind",
                                [](DownloadFixture& d) {
                                    // Valid JSON with status 200, but `data` is a string where a
                                    // list of questions belongs.
                                    d.server.answer(DownloadFixture::path(kPackageId),
                                                    ScriptedAnswer::json(200, R"({"data":"x"})"));
                                },
                                SubscriptionReviewTestPackagePage::kLoadFailedText},
                      BadAnswer{"a content of the wrong kind",
                                [](DownloadFixture& d) {
                                    Json body = Json::parse(questionsBody(1).toStdString());
                                    // The list itself is right here, but one option is a plain
                                    // string instead of an object with an id, so the load must
                                    // fail deeper in the parsing.
                                    body["data"][0]["option_1"] = "گزینه";
                                    d.server.answer(DownloadFixture::path(kPackageId),
                                                    ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump())));
                                },
                                SubscriptionReviewTestPackagePage::kLoadFailedText}),
    [](const ::testing::TestParamInfo<BadAnswer>& param) {
        // GoogleTest takes no spaces in parameter names, so only letters and digits are kept: "404
        // with a detail" becomes "404withadetail". Two descriptions must not shrink to the same
        // name. The cast is needed because isalnum() is undefined for negative char values.
        std::string name;
        for (const char c : std::string(param.param.what))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

// A choice and the shown answer change the page on show in place; the page beside it forgets
// nothing it did not have.
TEST_F(SubscriptionViewerPage, AChoiceAndTheAnswerChangeThePageInPlace)
{
    downloads.server.answer(detailPath(), ScriptedAnswer::json(200, questionsBody(5)));
    open();
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
    // Guarded pointers turn null when a widget is destroyed, so the later checks can tell an
    // updated page from a rebuilt one.
    const QPointer<QuestionView> view = currentView();
    const QPointer<QWidget> neighbour = page_->pager()->pageView()->livePage(1);
    ASSERT_TRUE(view);
    ASSERT_TRUE(neighbour);

    // Rows count from one, like the options in the server's data, so this is a wrong choice:
    // option 2 is correct.
    QTest::mouseClick(view->optionRow(3), Qt::LeftButton);
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::answer));
    ASSERT_TRUE(view);
    // Same object as before the click: the choice changed the view in place.
    EXPECT_EQ(currentView(), view.data());
    EXPECT_TRUE(view->optionRow(3)->appearance().marked);

    QTest::mouseClick(page_->showAnswerButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::showAnswer));
    ASSERT_TRUE(view);
    EXPECT_EQ(currentView(), view.data());
    EXPECT_TRUE(view->answerShown());
    // The correct option turns positive although the user chose another one.
    EXPECT_EQ(view->optionRow(2)->appearance().label, OptionTone::positive);

    ASSERT_TRUE(neighbour) << "the next page stays built";
    // The cast gives null if the live page is some other widget, so the check after it also proves
    // that the neighbour is a question view.
    auto* next = qobject_cast<QuestionView*>(neighbour.data());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->answerShown()) << "the answer is the shown question's only";
    EXPECT_FALSE(next->optionRow(3)->appearance().marked);
}

TEST_F(SubscriptionViewerPage, ShowAnswerAfterAWrongChoiceMarksBothAndIsRendered)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is set before open(), so the page is built in it from the start.
        useTheme(mode);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // In the second round the list still ends with the first round's states; clearing it ties
        // the waits to the new page.
        received.clear();
        // The delay of 1.5 seconds holds the loading state long enough to render it, and the 500
        // then leads on to the failure picture, so one opening serves both.
        downloads.server.answer(detailPath(), ScriptedAnswer::json(500, "{}").after(std::chrono::milliseconds(1500)));
        open();
        ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadingQuestions));
        renderToPng(window(), QStringLiteral("subscription_viewer_loading_") + suffix);
        ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::failed));
        renderToPng(window(), QStringLiteral("subscription_viewer_failure_") + suffix);

        // Replaces the failing answer before the retry is pressed, as the press starts the
        // request.
        downloads.server.answer(detailPath(), ScriptedAnswer::json(200, questionsBody(12)));
        QTest::mouseClick(page_->retryButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::loadedQuestions));
        page_->pager()->jumpToNumber(3);
        ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::goToQuestion));
        ASSERT_NE(currentView(), nullptr);
        // Option 1 is wrong and option 2 correct, so after the answer is shown both marks appear
        // in one picture: negative on the choice, positive on the right one.
        QTest::mouseClick(currentView()->optionRow(1), Qt::LeftButton);
        ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::answer));
        QTest::mouseClick(page_->showAnswerButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor(SubscriptionReviewTestPackageStatus::showAnswer));
        QuestionView* view = currentView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->answerShown());
        EXPECT_EQ(view->optionRow(1)->appearance().label, OptionTone::negative);
        EXPECT_EQ(view->optionRow(2)->appearance().label, OptionTone::positive);
        EXPECT_EQ(page_->navigationBar()->counter()->counterText(), QStringLiteral("3 / 12"));
        // The suffix keeps the themes apart, as in subscription_viewer_answer_dark; without it the
        // dark round would use the light round's names.
        renderToPng(window(), QStringLiteral("subscription_viewer_answer_") + suffix);
    }
}

} // namespace
} // namespace zendor::test
