/*
 * Drives the review player with taps, keys and a clock that the test moves by hand, then compares
 * three records of the reader's place: the page shown, the player's state and the position kept in
 * the preferences. Tests install package 10 before they open the player, because the questions
 * come from the stored rows. Stored positions and pager pages count from 0 while jumpToNumber()
 * and the counter count from 1, so number 5 is position 4. settle() stands between an action and a
 * check wherever the outcome arrives through queued work.
 */
#include "core/storage/account_storage.h"
#include "core/storage/logout.h"
#include "core/widget/app_text_field.h"
#include "core/widget/icon_button.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"
#include "features/question_bank/review/presentation/question_search_dialog.h"
#include "features/question_bank/review/presentation/review_texts.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"
#include "tests/review/review_pages_fixture.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>

#include <QApplication>
#include <QTest>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

class ReviewPlayerPageTest : public ReviewPagesFixture {
protected:
    // Ids run from 1 to 30 in order, so in a sequential review a question's id is its position
    // plus one. Several checks lean on this, such as position 7 showing id 8.
    void installThirty()
    {
        std::vector<TestItemData> rows;
        for (qint64 id = 1; id <= 30; ++id)
            rows.push_back(reviewQuestion(id));
        // Index 11 is the row with id 12. The search tests expect this text to be the single match
        // both for the number 12 and for its last word.
        rows[11].questionText = QStringLiteral("سوال سال 12 هجری");
        installPackage(10, rows);
    }

    QString counter() const { return playerPage->navigationBar()->counter()->counterText(); }
    // Needs a current question, as the item is dereferenced without a check. A question without an
    // id gives -1, which equals none of the installed ids.
    qint64 currentId() const { return player->state().currentItem()->id.value_or(-1); }

    // Takes the same path as a reader: search button, field, confirm button. A failed ASSERT here
    // returns from this helper alone, so the calling test would still go on to its own checks.
    void search(const QString& text)
    {
        click(playerPage->searchButton());
        auto* field = window.findChild<AppTextField*>(QStringLiteral("searchField"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
        click(overlayButton(review_texts::search));
    }

    // Settles after the pop so that whatever the closing page writes is in the preferences before
    // the caller reads them.
    void leave()
    {
        navigator->popPage();
        settle();
    }
};

TEST_F(ReviewPlayerPageTest, ResumesAtTheSavedQuestion)
{
    installThirty();
    // Position 7 is the eighth question: the counter must read 8, the pager page 7, and the id is
    // 8.
    ReviewPositionStore(*preferences_).saveReviewPosition(10, ReviewMethod::sequential, {.position = 7});
    // The second argument says whether to start over; false resumes from the saved entry, and the
    // restart tests below pass true.
    openPlayer(ReviewMethod::sequential, false);
    EXPECT_EQ(counter(), "8 / 30");
    EXPECT_EQ(playerPage->pager()->currentPage(), 7);
    EXPECT_EQ(currentId(), 8);
}

TEST_F(ReviewPlayerPageTest, LeavingSavesThePositionButBeingCoveredDoesNot)
{
    installThirty();
    openPlayer(ReviewMethod::sequential);
    playerPage->pager()->jumpToNumber(5);
    settle();
    click(playerPage->editButton());
    // The editor now lies over the player, which is still open. An entry here would mean that
    // being covered was taken for leaving.
    EXPECT_EQ(ReviewPositionStore(*preferences_).getSavedReviewPosition(ReviewMethod::sequential, 10), std::nullopt);
    ASSERT_EQ(editorArguments.size(), 4u);
    // any_cast needs the exact stored type, so the cast names the optional and not a plain qint64;
    // a mismatch throws. Number 5 in the pager is also id 5 here.
    EXPECT_EQ(std::any_cast<std::optional<qint64>>(editorArguments[1]), 5);
    navigator->popPage(); // the editor
    settle();
    // The editor had to be popped first, as it was on top. This pop closes the player itself, and
    // only now is position 4 written.
    leave();
    EXPECT_EQ(ReviewPositionStore(*preferences_).getSavedReviewPosition(ReviewMethod::sequential, 10), 4);
}

// The logout removes the positions before the player it leaves behind closes: the closing
// player must not write its account's position back for the next user.
TEST_F(ReviewPlayerPageTest, APlayerClosingAfterTheLogoutSavesNothing)
{
    installThirty();
    openPlayer(ReviewMethod::sequential);
    // Moves off the first question, so that the player holds a place of its own when it closes.
    playerPage->pager()->jumpToNumber(5);
    settle();
    // The order matters: the player is still open while the preferences are cleared, and closes
    // afterwards in leave().
    logout(*preferences_, {});
    settle();
    leave();
    // Reads the raw key instead of asking the store for one entry, so a position left for another
    // package or method would fail the check too.
    EXPECT_EQ(preferences_->getString(preference_keys::reviewPositions), std::nullopt);
}

// Goes through the same steps as the test above, but hands the account storage to logout(). The
// place must then vanish from the live preferences and come back when the same account signs in
// again.
TEST_F(ReviewPlayerPageTest, ALogoutWithTheReviewOpenKeepsItsPlaceForTheAccountsNextSignIn)
{
    // Declared before the account storage whose paths lie inside it, so the folder is removed only
    // after that object is gone.
    const QTemporaryDir home;
    AccountStorage accounts(*preferences_,
                            {home.filePath(QStringLiteral("Documents")), home.filePath(QStringLiteral("data")),
                             home.filePath(QStringLiteral("cache"))});
    // Used twice with the same number, because the second sign-in has to be recognised as the
    // account that left.
    const auto signIn = [&] {
        preferences_->setLoggedIn();
        accounts.signIn(QStringLiteral("09121234567"));
    };
    signIn();
    installThirty();
    openPlayer(ReviewMethod::sequential);
    playerPage->pager()->jumpToNumber(5);
    settle();
    // Capturing starts just before the logout, so the log check below covers the logout and the
    // late closing of the player, not the set-up.
    const LogCapture log;
    logout(*preferences_, {}, &accounts);
    settle();
    leave();
    EXPECT_FALSE(log.contains(QStringLiteral("logged out"))) << log.joined().toStdString();
    EXPECT_EQ(preferences_->getString(preference_keys::reviewPositions), std::nullopt) << "nothing for the next user";

    signIn();
    // Number 5 was open at the logout, so the restored position is 4.
    EXPECT_EQ(ReviewPositionStore(*preferences_).getSavedReviewPosition(ReviewMethod::sequential, 10), 4);
}

TEST_F(ReviewPlayerPageTest, RestartOverASavedPositionLoadsAgain100msLaterWithoutIt)
{
    installThirty();
    ReviewPositionStore(*preferences_).saveReviewPosition(10, ReviewMethod::random, {.position = 3});
    openPlayer(ReviewMethod::random, true);
    int loads = 0;
    // Attached after openPlayer(), so the load made while opening is not counted and the expected
    // 1 is the delayed load alone.
    player->listenWhen(&window, whenStatus(ReviewTestPackageStatus::loadQuestions), [&loads](const auto&) { ++loads; });
    // Checked before the clock moves: the old entry must already be gone when the delayed load
    // runs, or that load could pick up position 3 again.
    EXPECT_EQ(ReviewPositionStore(*preferences_).savedEntry(ReviewMethod::random, 10), std::nullopt);
    // Moves the clock by exactly the page's own delay, so the check keeps following the constant
    // if that changes.
    clock.advance(ReviewTestPackagePage::kSettleDelay);
    settle();
    EXPECT_EQ(loads, 1);
}

// The player object outlives its page in this fixture, so a delayed check that survived the page
// could still send it a load. The test closes the page before the delay has passed and counts what
// arrives.
TEST_F(ReviewPlayerPageTest, ClosedWithin100msTheSettleCheckSendsNothing)
{
    installThirty();
    ReviewPositionStore(*preferences_).saveReviewPosition(10, ReviewMethod::sequential, {.position = 3});
    openPlayer(ReviewMethod::sequential, true);
    leave();
    // The page must really be destroyed and not just hidden, otherwise the count of 0 below would
    // say nothing about a closed page.
    ASSERT_TRUE(playerPage.isNull());
    int loads = 0;
    // The listener is registered with the window because the page no longer exists at this point.
    player->listenWhen(&window, whenStatus(ReviewTestPackageStatus::loadQuestions), [&loads](const auto&) { ++loads; });
    clock.advance(ReviewTestPackagePage::kSettleDelay);
    settle();
    EXPECT_EQ(loads, 0);
}

TEST_F(ReviewPlayerPageTest, SearchRulesAndResults)
{
    installThirty();
    openPlayer(ReviewMethod::sequential);
    // One letter is too short, and so is one letter between spaces, which shows that the query is
    // trimmed before it is measured.
    search(QStringLiteral("a"));
    search(QStringLiteral(" a "));
    search(QStringLiteral("   "));
    // Three searches but two messages: the query made of spaces alone brings no complaint.
    EXPECT_EQ(shownSnackBars(), (QStringList{review_texts::queryTooShort, review_texts::queryTooShort}));
    // Emptied so that the later check sees only the message of the search that finds nothing.
    snackBars.clear();

    // The query is in Persian digits while the stored text has 12 in Latin ones, so a match needs
    // both brought to one form.
    search(QStringLiteral("۱۲"));
    ASSERT_EQ(player->state().status, ReviewTestPackageStatus::loadQuestions);
    EXPECT_EQ(player->state().itemCount(), 1);
    EXPECT_EQ(currentId(), 12);

    // A search without a match keeps the previous result: the count stays 1 and becomes neither 0
    // nor 30.
    search(QStringLiteral("ناموجود"));
    EXPECT_EQ(shownSnackBars(), QStringList{review_texts::noSearchResult});
    EXPECT_EQ(player->state().itemCount(), 1);
}

// Stored as the server sends it (Persian digits and letters); typed with any digits or keyboard.
TEST_F(ReviewPlayerPageTest, ASearchFindsPersianTextHoweverItIsTyped)
{
    TestItemData seeded = reviewQuestion(5002);
    seeded.questionText = QStringLiteral("جذر عدد ۱۴۴ کدام است؟");
    // The neighbours keep their default texts, so a query that matched too much would bring back
    // more ids than 5002.
    installPackage(10, {reviewQuestion(5001), seeded, reviewQuestion(5003)});
    openPlayer(ReviewMethod::sequential);
    // Latin digits, the Persian digits as stored, and a word typed with the Arabic kaf where the
    // stored text has the Persian one. The last two look alike on screen but differ in their
    // characters.
    for (const QString& query : {QStringLiteral("144"), QStringLiteral("۱۴۴"), QStringLiteral("كدام")}) {
        SCOPED_TRACE(query.toStdString());
        search(query);
        ASSERT_EQ(player->state().status, ReviewTestPackageStatus::loadQuestions);
        EXPECT_EQ(idsOf(player->state()), std::vector<qint64>{5002});
    }
}

// The search opens ready for typing: what the keyboard types is the query.
TEST_F(ReviewPlayerPageTest, TheSearchTakesTheTypingAsItOpens)
{
    installThirty();
    openPlayer(ReviewMethod::sequential);
    click(playerPage->searchButton());
    auto* field = window.findChild<AppTextField*>(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    // Focus may arrive a little after the field exists. Keys sent earlier would go to whichever
    // widget had the focus before.
    ASSERT_TRUE(eventually([&] { return field->editor()->hasFocus(); }));
    // QTest::keyClicks() passes characters on as Latin-1, which has no Persian letters, so each
    // letter is sent as the text of an unknown key. The events go to the focused widget and not to
    // the field by name, which is what proves that the field takes the typing.
    for (const QChar letter : QStringLiteral("هجری"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(letter), {});
    EXPECT_EQ(field->text(), QStringLiteral("هجری"));
    click(overlayButton(review_texts::search));
    settle();
    EXPECT_EQ(idsOf(player->state()), std::vector<qint64>{12});
}

TEST_F(ReviewPlayerPageTest, ClearingTheSearchJumpsAtOnce)
{
    installThirty();
    openPlayer(ReviewMethod::sequential);
    playerPage->pager()->jumpToNumber(6);
    settle();
    click(playerPage->searchButton());
    // No settle() comes between this click and the next check, so the pager must be on page 5,
    // number 6, by the time click() returns. The queued work runs only afterwards, and then all 30
    // questions must be there.
    overlayButton(review_texts::clearSearch)->click();
    EXPECT_EQ(playerPage->pager()->currentPage(), 5);
    settle();
    EXPECT_EQ(player->state().itemCount(), 30);
}

TEST_F(ReviewPlayerPageTest, FavouritesOfAnEmptyPackageOrCourseCloseThePage)
{
    installThirty();
    // installThirty() stars nothing, so both kinds of favourites come up empty.
    for (const auto& [method, message] : {std::pair{ReviewMethod::packageFav, review_texts::noPackageFavorites},
                                          std::pair{ReviewMethod::courseFav, review_texts::noCourseFavorites}}) {
        snackBars.clear();
        // The page closes itself while it is being opened, so the test goes on to check that it is
        // gone instead of using it.
        pushPlayer(method);
        EXPECT_TRUE(playerPage.isNull());
        EXPECT_EQ(shownSnackBars(), QStringList{message});
        // Depth 1 means that only the page below is left: the player was popped once, and nothing
        // else with it.
        EXPECT_EQ(navigator->depth(), 1);
    }
}

TEST_F(ReviewPlayerPageTest, TheEditorsReturnInARandomReviewKeepsTheFullOrderAtTheQuestion)
{
    installThirty();
    openPlayer(ReviewMethod::random); // 30, 29, … 1
    // Narrows the review to one question. The saved order must not shrink with it, which the size
    // check at the end makes sure of.
    search(QStringLiteral("هجری"));
    ASSERT_EQ(currentId(), 12);
    click(playerPage->editButton());
    // The fourth argument is the callback for a saved edit. It is run while the editor still
    // covers the player, and only then is the editor popped.
    const auto onSaved = std::any_cast<std::optional<std::function<void()>>>(editorArguments[3]);
    ASSERT_TRUE(onSaved.has_value());
    (*onSaved)();
    navigator->popPage();
    settle();
    EXPECT_EQ(player->state().itemCount(), 30);
    EXPECT_EQ(currentId(), 12);
    // The order runs from 30 down to 1, so id 12 sits at position 30 - 12 = 18, and the counter
    // shows 19.
    EXPECT_EQ(counter(), "19 / 30");
    const auto saved = ReviewPositionStore(*preferences_).savedEntry(ReviewMethod::random, 10).value();
    EXPECT_EQ(saved.position, 18);
    EXPECT_EQ(saved.order->size(), 30u);
}

TEST_F(ReviewPlayerPageTest, ShowingAnAnswerWithoutARightOptionMarksNone)
{
    // The first question has no right option at all, and it is the one on show when the answer is
    // asked for.
    installPackage(10, {reviewQuestion(1, std::nullopt), reviewQuestion(2, 3)});
    openPlayer(ReviewMethod::sequential);
    click(playerPage->showAnswerButton());
    auto* view = playerPage->findChild<QuestionView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->answerShown());
    for (int position = 1; position <= 4; ++position)
        EXPECT_FALSE(view->optionRow(position)->appearance().marked) << position;
}

// A row damaged after it was stored (its content is no longer JSON) is left out of the
// review instead of failing the whole load.
TEST_F(ReviewPlayerPageTest, AStoredQuestionThatCannotBeReadIsLeftOut)
{
    installPackage(10, reviewQuestions({1, 2, 3}));
    // Damages the row directly in the database after installation, as the installed rows
    // themselves are readable.
    execute("UPDATE test_item SET option_2 = 'not a content object' WHERE id = 2;");
    const LogCapture log;
    openPlayer(ReviewMethod::sequential);
    // The total counts only the questions that could be read, so it is 2 although three rows are
    // stored.
    EXPECT_EQ(counter(), QStringLiteral("1 / 2"));
    EXPECT_EQ(idsOf(player->state()), (std::vector<qint64>{1, 3}));
    EXPECT_TRUE(log.contains(QStringLiteral("Skipping a stored question"))) << log.joined().toStdString();
}

// A tap on an option, the shown answer or the star changes the page in place: a long question
// scrolled half way stays where the reader is, on the same page widget.
TEST_F(ReviewPlayerPageTest, AStateChangeKeepsTheQuestionPageAndItsScroll)
{
    // act makes one change and shows tells whether it took effect. Without shows, an act that did
    // nothing would pass, since page and scroll would be unchanged then too.
    struct Case {
        const char* name;
        std::function<void(QuestionView&)> act;
        std::function<bool(const QuestionView&)> shows;
    };
    const Case cases[] = {
        {"an option is chosen", [this](QuestionView& v) { click(v.optionRow(3)); },
         [](const QuestionView& v) { return v.optionRow(3)->appearance().marked && !v.answerShown(); }},
        {"the answer is shown", [this](QuestionView&) { click(playerPage->showAnswerButton()); },
         [](const QuestionView& v) {
             return v.answerShown() && v.optionRow(2)->appearance().label == OptionTone::positive &&
                    v.findChild<QWidget*>(QStringLiteral("answerBlock"));
         }},
        {"the question is starred", [this](QuestionView& v) { click(v.favoriteButton()); },
         [](const QuestionView& v) {
             return v.favoriteButton()->assetPath().endsWith(QStringLiteral("ic_favorite_on.svg"));
         }},
    };
    for (const Case& c : cases) {
        // Each round installs the package afresh and ends with leave(), so no choice, shown answer
        // or star from one case reaches the next.
        SCOPED_TRACE(c.name);
        std::vector<TestItemData> rows{reviewQuestion(1), reviewQuestion(2)};
        rows[0].questionText =
            QStringLiteral("متن بلند یک سوال که چند بار تکرار می‌شود. ").repeated(120);
        installPackage(10, rows);
        openPlayer(ReviewMethod::sequential);
        // A QPointer turns null when the view is deleted, so a rebuilt page is noticed instead of
        // being read through a dangling pointer.
        const QPointer<QuestionView> view = playerPage->pager()->questionView(0);
        ASSERT_TRUE(view);
        QScrollBar* bar = view->scrollArea()->verticalScrollBar();
        // The text gets its height only once it is laid out. A range above 200 puts the middle at
        // least 100 away from both ends, so a jump to the top or bottom would show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 200; }, 10000));
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();

        c.act(*view);

        ASSERT_TRUE(view) << "the page was rebuilt";
        // Catches a replacement even if the old view is still alive and the QPointer therefore not
        // null.
        EXPECT_EQ(playerPage->pager()->questionView(0), view.data());
        EXPECT_TRUE(c.shows(*view));
        EXPECT_EQ(bar->value(), scrolled);
        leave();
    }
}

// Previous and next slide over 400 ms, and keep sliding while the states they cause (and an
// answer given meanwhile) arrive.
TEST_F(ReviewPlayerPageTest, StepsSlideThroughTheStatesTheyCause)
{
    using namespace std::chrono_literals;
    installThirty();
    openPlayer(ReviewMethod::sequential);
    PageView& pages = *playerPage->pager()->pageView();
    // Looks at the slide 200 ms in, with an answer given at 100 ms, when the pages must still be
    // strictly between both ends. The further 400 ms bring the total to 600, past the 400 ms
    // slide, and the position must then be exactly the target.
    const auto slide = [&](ViewerTextButton* button, double from, double to) {
        button->click();
        settle();
        clock.advance(100ms);
        player->add(review_test_package_event::answer{.groupValue = 13});
        settle();
        clock.advance(100ms);
        EXPECT_TRUE(pages.isAnimating());
        EXPECT_GT(std::abs(pages.position() - from), 0.01);
        EXPECT_GT(std::abs(pages.position() - to), 0.01);
        clock.advance(400ms);
        settle();
        EXPECT_FALSE(pages.isAnimating());
        EXPECT_DOUBLE_EQ(pages.position(), to);
    };
    {
        SCOPED_TRACE("next");
        slide(playerPage->navigationBar()->nextButton(), 0, 1);
    }
    {
        SCOPED_TRACE("previous");
        slide(playerPage->navigationBar()->previousButton(), 1, 0);
    }
    EXPECT_EQ(counter(), QStringLiteral("1 / 30"));
}

// With the keyboard alone: "تست بعدی" moves on with Enter and keeps the focus on the bar's next
// button, and the counter, a button, opens the jump sheet with Enter.
TEST_F(ReviewPlayerPageTest, TheBarWorksFromTheKeyboardAlone)
{
    using namespace std::chrono_literals;
    installThirty();
    window.activateWindow();
    // Qt has a focus widget only while one of its windows is active, and every key below is sent
    // to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    openPlayer(ReviewMethod::sequential);
    // Presses Tab until the focused widget has this accessible name. The limit of 40 ends the walk
    // if no such widget is in the tab order, and the result tells whether it was reached.
    const auto tabTo = [](const QString& name) {
        for (int tabs = 0;
             tabs < 40 && QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() != name; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() && QApplication::focusWidget()->accessibleName() == name;
    };
    ASSERT_TRUE(tabTo(QStringLiteral("تست بعدی")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    // Longer than the 400 ms slide, so the step is finished before the counter is read.
    clock.advance(500ms);
    settle();
    EXPECT_EQ(counter(), QStringLiteral("2 / 30"));
    // Compared by name and not by pointer, so what counts is where the reader's focus is,
    // whichever widget object holds it.
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && focused->accessibleName() == QStringLiteral("تست بعدی"))
        << "the focus went to " << (focused ? focused->metaObject()->className() : "nothing");

    // The name includes the current number, so finding it also shows that the accessible name
    // followed the step to 2.
    ASSERT_TRUE(tabTo(QStringLiteral("پرش به تست شماره 2 / 30")));
    // A screen reader presses it as a button.
    QAccessibleInterface* counterControl = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(counterControl, nullptr);
    EXPECT_EQ(counterControl->role(), QAccessible::PushButton);
    ASSERT_NE(counterControl->actionInterface(), nullptr);
    EXPECT_TRUE(counterControl->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget* jump = nullptr;
    ASSERT_TRUE(eventually([&] { return (jump = window.findChild<QWidget*>(QStringLiteral("jumpSheet"))) != nullptr; }))
        << "Enter on the counter opened no jump sheet";
    // The digit goes to the focused widget, so it may be typed only once the focus has moved from
    // the counter into the sheet.
    ASSERT_TRUE(eventually([&] { return jump->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    clock.advance(500ms);
    settle();
    EXPECT_EQ(counter(), QStringLiteral("5 / 30"));
}

TEST_F(ReviewPlayerPageTest, RendersLightAndDark)
{
    installThirty();
    openPlayer(ReviewMethod::sequential);
    // Picks option 3 while option 2 is the right one, so that showing the answer brings out both
    // the negative and the positive tone.
    player->add(review_test_package_event::answer{.groupValue = 13});
    settle();
    click(playerPage->showAnswerButton());
    const auto expectPlayerShown = [&] {
        for (QAbstractButton* button :
             {playerPage->searchButton(), playerPage->editButton(), playerPage->showAnswerButton()})
            EXPECT_TRUE(isShownInside(window, button));
        EXPECT_TRUE(showsText(window, QStringLiteral("درس - بسته")));
        EXPECT_TRUE(isShownInside(window, playerPage->navigationBar()));
        EXPECT_EQ(counter(), QStringLiteral("1 / 30"));
        QuestionView* view = playerPage->pager()->questionView(0);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(isShownInside(window, view->findChild<QWidget*>(QStringLiteral("questionText"))));
        EXPECT_TRUE(showsText(window, QStringLiteral("سوال شماره 1")));
        EXPECT_TRUE(isShownInside(window, view->findChild<QWidget*>(QStringLiteral("answerBlock"))));
        EXPECT_TRUE(showsText(window, QStringLiteral("پاسخ 1")));
        EXPECT_EQ(view->optionRow(3)->appearance().label, OptionTone::negative);
        EXPECT_EQ(view->optionRow(2)->appearance().label, OptionTone::positive);
    };
    const auto expectSearchShown = [&] {
        auto* field = window.findChild<AppTextField*>(QStringLiteral("searchField"));
        // Polled because the sheet may still be on its way in when this runs.
        EXPECT_TRUE(eventually([&] { return bool(isShownInside(window, field)); }));
        EXPECT_TRUE(isShownInside(window, overlayButton(review_texts::search)));
    };
    {
        SCOPED_TRACE("light");
        expectPlayerShown();
    }
    const QImage light = renderToPng(window, QStringLiteral("review_player_light"));
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    settle();
    {
        SCOPED_TRACE("dark");
        expectPlayerShown();
    }
    const QImage dark = renderToPng(window, QStringLiteral("review_player_dark"));
    EXPECT_FALSE(nearlySameColour(dominantColour(light), dominantColour(dark))) << "each theme has its background";
    // The sheet is opened in the dark theme and stays open through the switch to light, so it has
    // to recolour itself without being built again.
    click(playerPage->searchButton());
    expectSearchShown();
    const QImage searchDark = renderToPng(window, QStringLiteral("review_search_dark"));
    AppThemeProvider::instance().setMode(ThemeMode::light);
    settle();
    expectSearchShown();
    const QImage searchLight = renderToPng(window, QStringLiteral("review_search_light"));
    // More than three tenths of the picture must change, which a few recoloured texts or icons
    // would not reach.
    EXPECT_GT(differingShare(searchLight, searchDark), 0.3) << "the search sheet follows the theme";
}

} // namespace
} // namespace zendor::test
