/*
 * Checks how review positions are kept as one JSON text in the preferences, by package id and then
 * by review method. Tests write through the store or plant raw text, then compare what the store
 * reads back with the exact text left behind. Reading a single entry and loading the whole map are
 * checked separately, because they answer unreadable text differently.
 */
#include "tests/review/review_fixture.h"

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

class ReviewPositionStoreTest : public ReviewFixture {
protected:
    // The base constructor has already filled the preferences when this initialiser dereferences
    // them.
    ReviewPositionStore store{*preferences_};
};

TEST_F(ReviewPositionStoreTest, AnAbsentPreferenceHoldsNothingAndRemovingWritesNothing)
{
    EXPECT_EQ(store.loadReviewPositions(), std::nullopt);
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::sequential, 12), std::nullopt);
    // Removing from nothing must leave the preference absent, not create an empty object.
    store.removeReviewPosition(12, ReviewMethod::sequential);
    EXPECT_EQ(storedPositions(), std::nullopt);
}

TEST_F(ReviewPositionStoreTest, SavingASecondMethodKeepsTheFirstAndRemovalKeepsThePackageObject)
{
    store.saveReviewPosition(12, ReviewMethod::sequential, {.position = 4});
    store.saveReviewPosition(12, ReviewMethod::random, {.position = 2, .order = model::ImmutableList<qint64>{3, 1}});
    store.saveReviewPosition(7, ReviewMethod::packageFav, {.position = 1});
    // The comparison is on exact text, so it also fixes the layout: packages and methods stand in
    // the order they were saved, and a missing order is written as null.
    EXPECT_EQ(storedPositions(), QStringLiteral(R"({"12":{"sequential":{"position":4,"order":null},)"
                                                R"("random":{"position":2,"order":[3,1]}},)"
                                                R"("7":{"packageFav":{"position":1,"order":null}}})"));
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::sequential, 12), 4);
    EXPECT_EQ(store.getSavedRandomOrder(12), (model::ImmutableList<qint64>{3, 1}));
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::courseFav, 12), std::nullopt);

    // This was package 7's one entry, so its object is left empty; package 12 still has its random
    // entry after the next removal.
    store.removeReviewPosition(7, ReviewMethod::packageFav);
    store.removeReviewPosition(12, ReviewMethod::sequential);
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::sequential, 12), std::nullopt);
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::random, 12), 2);
    const ReviewPositions positions = store.loadReviewPositions().value();
    // The key must be there before at(7) is called, which throws for a missing one.
    ASSERT_TRUE(positions.contains(7));
    EXPECT_TRUE(positions.at(7).empty());
}

TEST_F(ReviewPositionStoreTest, APackageKeyThatIsNoNumberReadsAsZero)
{
    storePositions(QStringLiteral(R"({"x":{"random":{"position":3,"order":[5]}}})"));
    // The entry under "x" is found as package 0, so a key that is no number does not make the text
    // unreadable.
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::random, 0), 3);
    EXPECT_EQ(store.getSavedRandomOrder(0), (model::ImmutableList<qint64>{5}));
}

struct UnreadableCase {
    std::string name;
    QString text;
};

class UnreadablePositions : public ReviewPositionStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Single lookups answer unreadable text with nothing, while loading the whole map throws. Saving
// and removing leave the text exactly as it was, so a failed read never leads to overwriting what
// is stored.
TEST_P(UnreadablePositions, ReadNothingAndAreNeitherWrittenNorRemoved)
{
    storePositions(GetParam().text);
    EXPECT_EQ(store.getSavedReviewPosition(ReviewMethod::random, 12), std::nullopt);
    EXPECT_EQ(store.getSavedRandomOrder(12), std::nullopt);
    EXPECT_THROW(store.loadReviewPositions(), std::exception);

    // The saved method differs from the one in the text, yet nothing is written: the text is
    // accepted or refused as a whole.
    store.saveReviewPosition(12, ReviewMethod::sequential, {.position = 4});
    store.removeReviewPosition(12, ReviewMethod::random);
    EXPECT_EQ(storedPositions(), GetParam().text);
}

// The first text breaks off in the middle. The second is valid JSON with a good random entry, but
// the unknown method beside it spoils the whole. The third gives the position as a string where a
// number is needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadablePositions,
    ::testing::Values(UnreadableCase{"CorruptText", QStringLiteral(R"({"12":{"random":)")},
                      UnreadableCase{"UnknownMethod", QStringLiteral(R"({"12":{"random":{"position":1,"order":null},)"
                                                                     R"("shuffled":{"position":2,"order":null}}})")},
                      UnreadableCase{"WrongKind", QStringLiteral(R"({"12":{"random":{"position":"1"}}})")}),
    CaseName{});

} // namespace
} // namespace zendor::test
