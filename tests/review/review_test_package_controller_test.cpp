/*
 * Runs the review player without any page, from loading questions through searching, answering and
 * starring to saving the place on leaving. Each test installs packages, loads by a review method
 * and compares the ids, numbered texts and status in the player's state. Positions are read back
 * through a separate store on the same preferences, or as raw text. The player gets a reversing
 * shuffle, so a random review of questions 7, 12 and 31 runs 31, 12, 7.
 */
#include "tests/review/review_fixture.h"

#include <future>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

class ReviewPlayerTest : public ReviewFixture {
protected:
    // Blocks until the load is done, for package 10 of course 2. Calling it again with a query
    // searches within the same player, which is how the search tests use it.
    void load(ReviewMethod method, std::optional<qint64> position = std::nullopt,
              std::optional<QString> query = std::nullopt)
    {
        awaitTask(player->loadTestItems(
            {.testPackageId = 10, .courseId = 2, .position = position, .query = query, .reviewMethod = method}));
    }
    void leave(ReviewMethod method, bool removeLastPosition = true)
    {
        player->savePosition(10, method, removeLastPosition);
    }
    // A new store for each call, so a check reads the preferences and not something an earlier
    // store object held.
    ReviewPositionStore store() { return ReviewPositionStore(*preferences_); }
    const ReviewTestPackageState& state() const { return player->state(); }

    std::unique_ptr<ReviewTestPackageController> player = makePlayer(reverse());
};

// The store gives a package's rows by id, whatever order they were written in.
TEST_F(ReviewPlayerTest, SequentialNumbersTheQuestionsInStoreOrder)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    load(ReviewMethod::sequential);
    EXPECT_EQ(state().status, ReviewTestPackageStatus::loadQuestions);
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{7, 12, 31}));
    // The number in front is the place in the list from 1, not the id.
    EXPECT_EQ(textsOf(state()), (std::vector<QString>{"1. سوال شماره 7", "2. سوال شماره 12", "3. سوال شماره 31"}));
}

TEST_F(ReviewPlayerTest, ASavedRandomOrderComesBackWithGapsForLostQuestionsAndWithoutNewOnes)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    // Question 99 is not in the package, and question 7 is not in the saved order.
    store().saveReviewPosition(10, ReviewMethod::random,
                               {.position = 1, .order = model::ImmutableList<qint64>{12, 99, 31}});
    load(ReviewMethod::random);
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{12, 31}));
    // Question 31 keeps number 3 because the lost question 99 still holds place 2. Question 7 is
    // left out, as it has no place in the saved order.
    EXPECT_EQ(textsOf(state()), (std::vector<QString>{"1. سوال شماره 12", "3. سوال شماره 31"}));
}

TEST_F(ReviewPlayerTest, LeavingBeforeTheQuestionsCameKeepsTheSavedPlace)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    store().saveReviewPosition(10, ReviewMethod::sequential, {.position = 2});
    // The worker holds the load's statements back until the player has been left.
    std::promise<void> hold;
    // A shared future gives the lambda a handle that can be copied along with it.
    auto held = database_->run([gate = hold.get_future().share()](SqliteConnection&) { gate.wait(); });
    auto loading =
        player->loadTestItems({.testPackageId = 10, .courseId = 2, .reviewMethod = ReviewMethod::sequential});
    // The player has no questions yet, so it has no place of its own to save and must not wipe out
    // the stored one.
    leave(ReviewMethod::sequential);
    EXPECT_EQ(store().getSavedReviewPosition(ReviewMethod::sequential, 10), 2);
    // The gate has to open before either task is awaited; otherwise both waits would block
    // forever.
    hold.set_value();
    awaitTask(std::move(held));
    awaitTask(std::move(loading));
}

TEST_F(ReviewPlayerTest, RandomWithoutASavedOrderFollowsTheEngine)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    load(ReviewMethod::random);
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{31, 12, 7}));
    // Numbers are given after the shuffle, so the last question in the store becomes number 1.
    EXPECT_EQ(textsOf(state()).front(), "1. سوال شماره 31");
}

TEST_F(ReviewPlayerTest, FavouritesOfThePackageOrOfTheWholeCourse)
{
    std::vector<TestItemData> first = reviewQuestions({1, 2, 3});
    // Index 1 is question 2 here, and question 5 in the second package.
    first[1].favorite = true;
    installPackage(10, first);
    std::vector<TestItemData> second = reviewQuestions({4, 5}, 11);
    second[1].favorite = true;
    installPackage(11, second);

    load(ReviewMethod::packageFav);
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{2}));
    // The course's favourites span both packages, while the package's own stop at question 2.
    load(ReviewMethod::courseFav);
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{2, 5}));
}

TEST_F(ReviewPlayerTest, FavouritesOfAPackageWithoutAnyLoadAnEmptyList)
{
    installPackage(10, reviewQuestions({1, 2}));
    load(ReviewMethod::packageFav);
    // An empty list counts as a successful load, not as a failure.
    EXPECT_EQ(state().status, ReviewTestPackageStatus::loadQuestions);
    EXPECT_EQ(state().itemCount(), 0);
}

TEST_F(ReviewPlayerTest, LeavingAtTheFirstQuestionRemovesTheEntryAndTheSameIndexWritesNothing)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    store().saveReviewPosition(10, ReviewMethod::sequential, {.position = 2});
    // Starts at index 0 although 2 is saved. Leaving there drops the entry, since the first
    // question is where a review begins anyway.
    load(ReviewMethod::sequential, 0);
    leave(ReviewMethod::sequential);
    EXPECT_EQ(store().getSavedReviewPosition(ReviewMethod::sequential, 10), std::nullopt);

    player->goToQuestion(2);
    leave(ReviewMethod::sequential);
    EXPECT_EQ(storedPositions(), QStringLiteral(R"({"10":{"sequential":{"position":2,"order":null}}})"));
    // The order [1] serves as a marker. Saving index 2 again would write null in its place, so
    // finding the marker afterwards proves that nothing was written.
    storePositions(QStringLiteral(R"({"10":{"sequential":{"position":2,"order":[1]}}})"));
    leave(ReviewMethod::sequential);
    EXPECT_EQ(storedPositions(), QStringLiteral(R"({"10":{"sequential":{"position":2,"order":[1]}}})"));
}

TEST_F(ReviewPlayerTest, ARandomReviewSavesItsFullOrder)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    load(ReviewMethod::random);
    player->goToQuestion(1);
    leave(ReviewMethod::random);
    const auto saved = store().savedEntry(ReviewMethod::random, 10).value();
    // Index 1 of 31, 12, 7 is question 12. The order is saved with it, because another shuffle
    // could not bring it back.
    EXPECT_EQ(saved.position, 1);
    EXPECT_EQ(saved.order, (model::ImmutableList<qint64>{31, 12, 7}));
}

TEST_F(ReviewPlayerTest, ASearchThenLeavingSavesTheFullOrderAtTheShownQuestionsPlace)
{
    std::vector<TestItemData> rows = reviewQuestions({1, 2, 3, 4, 5});
    rows[3].questionText = QStringLiteral("سوال ویژه");
    installPackage(10, rows);
    load(ReviewMethod::random); // 5 4 3 2 1
    // The hit list holds just question 4, at index 0 there but at index 1 of the full order.
    load(ReviewMethod::random, std::nullopt, QStringLiteral("ویژه"));
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{4}));
    leave(ReviewMethod::random);

    const auto saved = store().savedEntry(ReviewMethod::random, 10).value();
    // The place in the full order is saved, not the 0 of the hit list, and the order keeps the
    // four questions that the search had hidden.
    EXPECT_EQ(saved.position, 1);
    EXPECT_EQ(saved.order, (model::ImmutableList<qint64>{5, 4, 3, 2, 1}));
    EXPECT_EQ(player->unfilteredIndex(), 1);

    // A second player stands for a later visit; it shares only the database and the preferences
    // with the first.
    auto resumed = makePlayer(reverse());
    awaitTask(resumed->loadTestItems(
        {.testPackageId = 10, .courseId = 2, .position = 1, .reviewMethod = ReviewMethod::random}));
    EXPECT_EQ(idsOf(resumed->state()), (std::vector<qint64>{5, 4, 3, 2, 1}));
    // Index 1 of 5, 4, 3, 2, 1 leads back to the question that was on screen.
    EXPECT_EQ(resumed->state().currentItem()->id, 4);
}

TEST_F(ReviewPlayerTest, ANumericSearchTestsTheQuestionsOwnTextNotItsListNumber)
{
    std::vector<TestItemData> rows = reviewQuestions({1, 2, 3, 4});
    rows[1].questionText = QStringLiteral("سال 1 شمسی"); // numbered "1. " in the result list
    // Question 4 holds the digit in an option's text and not in its question.
    rows[3].option4 = QStringLiteral(R"({"id":44,"text":"ده 1"})");
    installPackage(10, rows);
    load(ReviewMethod::sequential);
    load(ReviewMethod::sequential, std::nullopt, QStringLiteral("1"));
    // A search without hits would leave the earlier list in place, so the status has to be checked
    // before the ids mean anything.
    ASSERT_EQ(state().status, ReviewTestPackageStatus::loadQuestions);
    // Question 1 reads "1. سوال شماره 1": its own text holds the number, so it stays.
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{1, 2, 4}));
    EXPECT_EQ(textsOf(state()).front(), "1. سوال شماره 1");
}

// One search for each review method. The ids are compared in full, but just the first texts, as
// many as the case lists.
struct SearchCase {
    const char* name;
    ReviewMethod method;
    std::vector<qint64> expectedIds;
    std::vector<QString> expectedFirstTexts;

    // GoogleTest calls this to print the parameter, so a failure shows the case's name instead of
    // raw bytes.
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewSearchTest : public ReviewPlayerTest, public ::testing::WithParamInterface<SearchCase> {};

// Questions 2 and 4 hold the word in their text, 5 in an option; 2, 5 and 8 (another package
// of the course) are favourites; 3 cannot be read and stays out though its text matches.
TEST_P(ReviewSearchTest, FindsTheLoadedQuestionsByTheReviewsMethod)
{
    std::vector<TestItemData> rows = reviewQuestions({1, 2, 3, 4, 5});
    rows[1].questionText = QStringLiteral("سوال ويژه دو"); // an Arabic yeh, folded as the query's
    rows[1].favorite = true;
    rows[2].questionText = QStringLiteral("ویژه سه");
    rows[3].questionText = QStringLiteral("ویژه");
    rows[4].option3 = QStringLiteral(R"({"id":53,"text":"گزینه‌ی ویژه"})");
    rows[4].favorite = true;
    installPackage(10, rows);
    // Damaged by SQL after the install, because the row builder produces readable options.
    execute("UPDATE test_item SET option_1 = 'not a content' WHERE id = 3");
    std::vector<TestItemData> other = reviewQuestions({8, 9}, 11);
    other[0].questionText = QStringLiteral("ویژه هشت");
    other[0].favorite = true;
    installPackage(11, other);
    const SearchCase& c = GetParam();

    // The plain load comes first, so the search has a review in progress to work on, including its
    // shuffled order.
    load(c.method);
    load(c.method, std::nullopt, QStringLiteral("ویژه"));

    ASSERT_EQ(state().status, ReviewTestPackageStatus::loadQuestions);
    EXPECT_EQ(idsOf(state()), c.expectedIds);
    const std::vector<QString> texts = textsOf(state());
    EXPECT_EQ(std::vector<QString>(texts.begin(), texts.begin() + qsizetype(c.expectedFirstTexts.size())),
              c.expectedFirstTexts);
}

// Each method narrows the hits or orders them. Question 4 is no favourite and drops out of both
// favourites cases, question 8 comes in through the course, and the random case keeps the reversed
// order. Hits are numbered afresh: question 2 shows as number 1 and question 4 as number 2.
INSTANTIATE_TEST_SUITE_P(
    ReviewPlayer, ReviewSearchTest,
    ::testing::Values(SearchCase{"Sequential", ReviewMethod::sequential, {2, 4, 5}, {"1. سوال ويژه دو", "2. ویژه"}},
                      SearchCase{"RandomWithoutASavedOrder", ReviewMethod::random, {5, 4, 2}, {"1. سوال شماره 5"}},
                      SearchCase{"PackageFavourites", ReviewMethod::packageFav, {2, 5}, {"1. سوال ويژه دو"}},
                      SearchCase{"CourseFavourites", ReviewMethod::courseFav, {2, 5, 8}, {"1. سوال ويژه دو"}}),
    CaseName());

TEST_F(ReviewPlayerTest, ASearchSeesTheFavouritesChangedSinceTheReviewOpened)
{
    std::vector<TestItemData> rows = reviewQuestions({1, 2, 3});
    for (TestItemData& row : rows)
        row.favorite = true;
    installPackage(10, rows);
    load(ReviewMethod::packageFav, 0);
    awaitTask(player->favorite(false)); // question 1 leaves the favourites
    // The word is in the text of all three questions, so question 1 can be missing only because it
    // is no longer a favourite.
    load(ReviewMethod::packageFav, std::nullopt, QStringLiteral("سوال"));
    EXPECT_EQ(idsOf(state()), (std::vector<qint64>{2, 3}));

    // Index 1 is question 2. A sequential review still lists it without its star, so here the flag
    // in the result is what must be up to date.
    load(ReviewMethod::sequential, 1);
    awaitTask(player->favorite(false)); // question 2
    load(ReviewMethod::sequential, std::nullopt, QStringLiteral("شماره 2"));
    ASSERT_EQ(idsOf(state()), (std::vector<qint64>{2}));
    EXPECT_EQ((*state().items)->entries().front().question.favorite, false);
}

TEST_F(ReviewPlayerTest, ASearchWithoutHitsKeepsTheShownList)
{
    installPackage(10, reviewQuestions({31, 7, 12}));
    load(ReviewMethod::sequential);
    // A copy, not a reference, so it still holds the earlier list when the state changes.
    const auto shown = state().items;
    load(ReviewMethod::sequential, std::nullopt, QStringLiteral("ناموجود"));
    EXPECT_EQ(state().status, ReviewTestPackageStatus::noSearchResult);
    EXPECT_EQ(state().items, shown);
}

TEST_F(ReviewPlayerTest, AFavouriteAfterANumericSearchStarsTheShownQuestion)
{
    std::vector<TestItemData> rows = reviewQuestions({1, 2, 3});
    rows[2].questionText = QStringLiteral("سال 88");
    installPackage(10, rows);
    load(ReviewMethod::sequential);
    // Index 0 counts within the hits, which makes question 3 the current one; in the full list
    // index 0 would be question 1.
    load(ReviewMethod::sequential, 0, QStringLiteral("88"));
    ASSERT_EQ(idsOf(state()), (std::vector<qint64>{3}));
    awaitTask(player->favorite(true));
    EXPECT_EQ(state().status, ReviewTestPackageStatus::favorite);
    EXPECT_EQ(state().currentItem()->favorite, true);
    // Reads the database as well as the state, to show that the star was written to question 3.
    EXPECT_EQ(queryInteger("SELECT id FROM test_item WHERE favorite = 1"), 3);
}

TEST_F(ReviewPlayerTest, AFailedFavouriteWritePutsTheFlagBack)
{
    installPackage(10, reviewQuestions({1, 2}));
    load(ReviewMethod::sequential, 0);
    // The trigger aborts each update of the table, which makes the write fail. A temporary trigger
    // exists just for the connection that created it, so this has to run on the one the player
    // writes through.
    execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON test_item BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    awaitTask(player->favorite(true));
    EXPECT_EQ(state().status, ReviewTestPackageStatus::favorite);
    EXPECT_TRUE(state().favoriteWriteFailed);
    // Compared with true and not false, since a question that was never starred may have no flag
    // at all.
    EXPECT_NE(state().currentItem()->favorite, true);
}

TEST_F(ReviewPlayerTest, ShowingTheAnswerMarksTheRightOptionOrNoneWithoutOne)
{
    // The first question has a valid position, the second none, and the third has 9, which is
    // beyond the four options.
    installPackage(10, {reviewQuestion(1, 3), reviewQuestion(2, std::nullopt), reviewQuestion(3, 9)});
    load(ReviewMethod::sequential, 0);
    player->answer(11);
    player->showAnswer();
    // Position 3 of question 1 is option 1 * 10 + 3 = 13. The user's own choice, 11, stays beside
    // it.
    EXPECT_EQ(state().correctAnswer, 13);
    EXPECT_EQ(state().answer, 11);
    EXPECT_TRUE(state().answerShown);

    // Indexes 1 and 2 are the questions without a usable right option. Moving to another question
    // hides the answer again, and showing it still succeeds, with nothing to mark.
    for (const qint64 index : {1, 2}) {
        player->goToQuestion(index);
        EXPECT_FALSE(state().answerShown);
        player->showAnswer();
        EXPECT_EQ(state().status, ReviewTestPackageStatus::showAnswer);
        EXPECT_EQ(state().correctAnswer, std::nullopt);
        EXPECT_TRUE(state().answerShown);
    }
    // Choosing an option after the answer was shown hides it again.
    player->answer(21);
    EXPECT_FALSE(state().answerShown);
}

TEST_F(ReviewPlayerTest, AnIndexOutsideTheListFails)
{
    installPackage(10, reviewQuestions({1}));
    // Index 5 in a list of one question. It is not pulled back into range: the state ends as
    // failed and still reports 5.
    load(ReviewMethod::sequential, 5);
    player->showAnswer();
    EXPECT_EQ(state().status, ReviewTestPackageStatus::failed);
    EXPECT_EQ(state().questionNumber, 5);
}

} // namespace
} // namespace zendor::test
