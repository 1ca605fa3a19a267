/*
 * Checks the three accessors against a real SQLite file: what they refuse, what an upsert keeps,
 * how a failed batch is undone and how packages are looked up. Calls go to the database as tasks
 * and are awaited one at a time, so the steps of a test run in order. Tests that store questions
 * call storePackage first, because a question must point at an existing package. Some tests reach
 * past the accessors with raw SQL to set or count values directly.
 */
#include "tests/question_bank/database_fixture.h"

#include "features/question_bank/database/database_exception.h"
#include "features/question_bank/database/package_lookups.h"

#include <QFile>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using DaoTest = DatabaseFixture;

TEST_F(DaoTest, RowsWithoutIdAreRejected)
{
    EXPECT_THROW(awaitTask(categories_->upsertCategories(
                     {{.id = std::nullopt, .parent = std::nullopt, .title = QStringLiteral("x")}})),
                 DatabaseException);
    // Package 10 has to exist here, so that the missing id is the one reason left for the refusals
    // below.
    storePackage();
    TestItemData noId = question(1);
    noId.id.reset();
    EXPECT_THROW(awaitTask(items_->upsertQuestions({noId})), DatabaseException);
    EXPECT_THROW(awaitTask(items_->insertQuestion(toCompanion(noId))), DatabaseException);
    // Neither the upsert nor the insert may leave a row behind, since both threw.
    EXPECT_EQ(queryInteger("SELECT count(*) FROM test_item"), 0);
}

TEST_F(DaoTest, ReferencesToMissingRowsAreRejected)
{
    storePackage();
    // Package 99, category 98 and parent 97 are never stored, so each call breaks a different
    // reference.
    EXPECT_THROW(awaitTask(items_->upsertQuestions({question(1, /*package=*/99)})), DatabaseException);
    EXPECT_THROW(awaitTask(packages_->upsertPackage({.id = 11, .catId = 98, .title = {}, .price = {}})),
                 DatabaseException);
    EXPECT_THROW(awaitTask(categories_->upsertCategories({{.id = 3, .parent = 97, .title = {}}})), DatabaseException);

    // The same holds when the row exists and is being updated.
    awaitTask(items_->upsertQuestions({question(1)}));
    EXPECT_THROW(awaitTask(items_->upsertQuestions({question(1, /*package=*/99)})), DatabaseException);
    // The refused update must leave the stored row as it was, with package 10.
    EXPECT_EQ(awaitTask(items_->getQuestionRowById(1)), question(1));
}

TEST_F(DaoTest, UpsertKeepsStoredValuesForNullFields)
{
    storePackage();
    awaitTask(items_->upsertQuestions({question(100)}));

    // A null field in an upsert means "keep what is stored", so the price stays 25.5 and the
    // category stays 2 while the title changes. The call gives back the package's id.
    EXPECT_EQ(
        awaitTask(packages_->upsertPackage({.id = 10, .catId = {}, .title = QStringLiteral("تازه"), .price = {}})), 10);
    awaitTask(categories_->upsertCategories({{.id = 2, .parent = std::nullopt, .title = QStringLiteral("درس ۲")}}));
    TestItemData update = question(100);
    // An upsert therefore cannot clear a column; replaceQuestion, which writes nulls too, is the
    // call that does.
    update.answerText.reset();
    update.questionText = QStringLiteral("متن تازه");
    awaitTask(items_->upsertQuestions({update}));

    EXPECT_EQ(awaitTask(packages_->getPackageById(10)),
              (TestPackageData{.id = 10, .catId = 2, .title = QStringLiteral("تازه"), .price = 25.5}));
    const auto categories = awaitTask(categories_->getAllCategories());
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1], (TestCategoryData{.id = 2, .parent = 1, .title = QStringLiteral("درس ۲")}));
    const auto stored = awaitTask(items_->getQuestionRowById(100));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->questionText, QStringLiteral("متن تازه"));
    EXPECT_EQ(stored->answerText, question(100).answerText);
}

TEST_F(DaoTest, AFailingRowRollsBackTheWholeBatch)
{
    storePackage();
    awaitTask(items_->upsertQuestions({question(1)}));
    TestItemData changed = question(1);
    changed.questionText = QStringLiteral("changed");

    // The order matters: a new row and a changed one come before the row that names missing
    // package 99. Both were valid, so finding just the old question 1 afterwards shows that work
    // already done was undone.
    EXPECT_THROW(awaitTask(items_->upsertQuestions({question(2), changed, question(3, /*package=*/99), question(4)})),
                 DatabaseException);

    const auto rows = awaitTask(items_->getQuestionsOfPackage(10));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), question(1));
    // The connection must not be left inside the failed transaction, or later work would join it
    // instead of starting its own.
    EXPECT_FALSE(awaitTask(database_->run([](SqliteConnection& c) { return c.inTransaction(); })));
}

TEST_F(DaoTest, ABatchInsideARunningTransactionJoinsIt)
{
    storePackage();
    // The caller's transaction fails after the batch: the batch goes with it.
    EXPECT_THROW(awaitTask(database_->transaction([](SqliteConnection& connection) {
                     // The static form runs on the caller's connection, already inside the
                     // transaction, so nothing is committed when it returns. Deleting package 10
                     // then fails on the two questions and takes them along.
                     TestItemDao::upsertQuestions(connection, {question(1), question(2)});
                     TestPackageDao::deletePackage(connection, 10); // questions still point at it
                 })),
                 DatabaseException);
    EXPECT_EQ(queryInteger("SELECT count(*) FROM test_item"), 0);

    // A failed batch that the caller handles undoes only its own rows.
    awaitTask(database_->transaction([](SqliteConnection& connection) {
        TestItemDao::upsertQuestions(connection, {question(1)});
        // EXPECT_THROW catches the exception inside the callback, so the outer transaction ends
        // normally and commits. Question 2 is undone with its batch, and question 1 from the
        // earlier batch stays.
        EXPECT_THROW(TestItemDao::upsertQuestions(connection, {question(2), question(3, 99)}), DatabaseException);
    }));
    EXPECT_EQ(queryTexts("SELECT id FROM test_item"), (std::vector<QString>{"1"}));
}

TEST_F(DaoTest, APackageIsDeletedOnlyAfterItsQuestions)
{
    storePackage();
    awaitTask(items_->upsertQuestions({question(1), question(2)}));

    EXPECT_THROW(awaitTask(packages_->deletePackage(10)), DatabaseException);
    // Both deletes return the number of rows removed: 2 questions, then 1 package. The categories
    // are left alone.
    EXPECT_EQ(awaitTask(items_->deleteQuestionsOfPackage(10)), 2);
    EXPECT_EQ(awaitTask(packages_->deletePackage(10)), 1);
    EXPECT_EQ(awaitTask(packages_->getPackageById(10)), std::nullopt);
    EXPECT_EQ(awaitTask(categories_->getAllCategories()).size(), 2u);
}

TEST_F(DaoTest, InsertRejectsATakenIdAndReplaceWritesEveryColumn)
{
    storePackage();
    // The companion built from question 1 is given id 500, and the insert returns the id it
    // stored. A second insert with 500 must fail instead of overwriting.
    EXPECT_EQ(awaitTask(items_->insertQuestion(copyCompanionWithId(toCompanion(question(1)), 500))), 500);
    EXPECT_THROW(awaitTask(items_->insertQuestion(toCompanion(question(500)))), DatabaseException);

    TestItemData replacement{.id = 500, .quizPackage = 10};
    replacement.questionText = QStringLiteral("تنها متن");
    EXPECT_TRUE(awaitTask(items_->replaceQuestion(replacement)));
    // The answer, the correct option and option 1 of the old row are null now, because the
    // replacement did not set them.
    EXPECT_EQ(awaitTask(items_->getQuestionRowById(500)), replacement);
    // Replacing does not insert: id 501 has no row, so the call reports false.
    EXPECT_FALSE(awaitTask(items_->replaceQuestion(question(501))));
}

TEST_F(DaoTest, FavouriteReadsZeroAsFalseAndAnyOtherNumberAsTrue)
{
    storePackage();
    awaitTask(items_->upsertQuestions({question(1), question(2), question(3)}));
    // These values go in through raw SQL because a row's favorite is a boolean and could not carry
    // a 7.
    awaitTask(database_->run([](SqliteConnection& c) {
        c.execute("UPDATE test_item SET favorite = 0 WHERE id = 1; UPDATE test_item SET favorite = 7 WHERE id = 2");
    }));

    const auto rows = awaitTask(items_->getQuestionsOfPackage(10));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].favorite, false);
    EXPECT_EQ(rows[1].favorite, true);
    EXPECT_EQ(rows[2].favorite, std::nullopt);

    awaitTask(database_->run([](SqliteConnection& c) { c.execute("UPDATE test_item SET favorite = 1 WHERE id = 3"); }));
    // The filter is narrower than the reading above: question 2 holds 7 and reads as true, yet
    // just the row that holds 1 is returned.
    const auto favourites = awaitTask(items_->getQuestionsOfPackage(10, /*favoritesOnly=*/true));
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_EQ(favourites.front().id, 3);
}

TEST_F(DaoTest, PackageLookups)
{
    storePackage();
    EXPECT_TRUE(awaitTask(isPackageDownloaded(*packages_, 10)));
    EXPECT_FALSE(awaitTask(isPackageDownloaded(*packages_, 11)));
    EXPECT_EQ(awaitTask(getPackageEntityById(*packages_, 11)), std::nullopt);

    const auto entity = awaitTask(getPackageEntityById(*packages_, 10));
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->id, 10);
    EXPECT_EQ(entity->title, QStringLiteral("بسته"));
    EXPECT_EQ(entity->price, 25.5);
    ASSERT_TRUE(entity->category);
    EXPECT_EQ(entity->category->id, 2);
    // The stored category has a title and a parent, but this lookup fills in just the id. Code
    // that needs the rest must load the category itself.
    EXPECT_EQ(entity->category->title, std::nullopt);
    EXPECT_EQ(entity->category->parent, nullptr);

    EXPECT_EQ(awaitTask(packages_->getPackagesByCategory(2)).size(), 1u);
    // Package 10 sits in category 2, a child of 1, so a search by category does not descend into
    // child categories.
    EXPECT_TRUE(awaitTask(packages_->getPackagesByCategory(1)).empty());
}

TEST_F(DaoTest, AnEmptyBatchDoesNotTouchTheDatabase)
{
    // No other call may come before these two: an awaited query or storePackage would create the
    // file, and its absence is what the test checks.
    awaitTask(items_->upsertQuestions({}));
    awaitTask(categories_->upsertCategories({}));
    EXPECT_FALSE(QFile::exists(databaseFile()));
}

} // namespace
} // namespace zendor::test
