/*
 * Checks how the local question store writes, replaces, deletes, numbers and reads back packages
 * together with their categories and questions. The tests fill the fixture's database, run the
 * store's coroutines through awaitTask and compare what source_ or a direct SQL query then
 * returns. The parameterised suites run one body over a table of named cases, and the expected
 * values in a table depend on the rows that body installs first. Where a call must fail, the tests
 * check the exception type and, where rows were at stake, that the earlier rows are still there.
 */
#include "tests/question_bank/local_data_source_fixture.h"

#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/database/database_exception.h"

#include <stdexcept>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using LocalDataSourceTest = LocalDataSourceFixture;

TEST_F(LocalDataSourceTest, InstallationWritesTheCategoryChainRootFirstThenThePackage)
{
    // The chain is listed from the root down, so the package belongs to its last entry: catId
    // comes back as 3, and each category's parent is the entry listed before it.
    awaitTask(source_.saveCategoriesAndPackage(packageIn(
        30, chain({{1, QStringLiteral("کنکور")}, {2, QStringLiteral("ریاضی")}, {3, QStringLiteral("هندسه")}}))));

    EXPECT_EQ(awaitTask(source_.getAllCategories()),
              (std::vector<TestCategoryData>{{.id = 1, .parent = std::nullopt, .title = QStringLiteral("کنکور")},
                                             {.id = 2, .parent = 1, .title = QStringLiteral("ریاضی")},
                                             {.id = 3, .parent = 2, .title = QStringLiteral("هندسه")}}));
    EXPECT_EQ(awaitTask(source_.getPackageById(30)),
              (TestPackageData{.id = 30, .catId = 3, .title = QStringLiteral("بسته 30"), .price = 10.0}));
    EXPECT_TRUE(awaitTask(source_.isPackageDownloaded(30)));
    EXPECT_FALSE(awaitTask(source_.isPackageDownloaded(31)));
}

TEST_F(LocalDataSourceTest, APackageWithoutCategoryWritesNoCategory)
{
    awaitTask(source_.saveCategoriesAndPackage(packageIn(30, nullptr)));

    EXPECT_TRUE(awaitTask(source_.getAllCategories()).empty());
    EXPECT_EQ(awaitTask(source_.getPackageById(30))->catId, std::nullopt);
}

TEST_F(LocalDataSourceTest, ALoopingCategoryChainIsWrittenOnceAndEnds)
{
    // 3 → 2 → 1 → 3 again (a second node with a repeated id).
    const auto looping = std::make_shared<const CategoryEntity>(CategoryEntity{
        .id = 3,
        .title = QStringLiteral("درس"),
        .parent = std::make_shared<const CategoryEntity>(
            CategoryEntity{.id = 2,
                           .title = QStringLiteral("رشته"),
                           .parent = chain({{3, QStringLiteral("تکرار")}, {1, QStringLiteral("ریشه")}})}),
    });

    // The loop is one of ids, not of pointers: there are four nodes, and the walk from the package
    // meets 3, 2, 1 and then 3 again. A writer that compared nodes instead of ids would treat the
    // last one as a new category.
    awaitTask(source_.saveCategoriesAndPackage(packageIn(30, looping)));

    // The node nearest the package wins, so category 3 keeps its first title and not the one of
    // the repeated node. Category 1 is stored as a root because its parent is the id already met.
    EXPECT_EQ(awaitTask(source_.getAllCategories()),
              (std::vector<TestCategoryData>{{.id = 1, .parent = std::nullopt, .title = QStringLiteral("ریشه")},
                                             {.id = 2, .parent = 1, .title = QStringLiteral("رشته")},
                                             {.id = 3, .parent = 2, .title = QStringLiteral("درس")}}));
}

// What a second installation of the same package keeps of the first.
struct KeepRuleCase {
    const char* name;
    // Has to carry package id 30, since the test body installs that package first and reads it
    // back afterwards.
    TestPackageEntity second;
    TestPackageData expectedPackage;
    std::vector<TestCategoryData> expectedCategories;

    // GoogleTest finds this function by argument-dependent lookup. Without it, a failing case
    // would be reported as a dump of the struct's bytes.
    friend void PrintTo(const KeepRuleCase& c, std::ostream* os) { *os << c.name; }
};

class UpsertKeepRuleTest : public LocalDataSourceFixture, public ::testing::WithParamInterface<KeepRuleCase> {};

TEST_P(UpsertKeepRuleTest, KeepsStoredValuesWhereTheNewOnesAreNull)
{
    // The starting state for all cases: price 25.0, course 2 under root 1. The expected values in
    // keepRuleCases repeat these numbers, so a change here has to be made there too.
    awaitTask(source_.saveCategoriesAndPackage(
        packageIn(30, chain({{1, QStringLiteral("ریشه")}, {2, QStringLiteral("درس")}}), 25.0)));

    awaitTask(source_.saveCategoriesAndPackage(GetParam().second));

    EXPECT_EQ(awaitTask(source_.getPackageById(30)), GetParam().expectedPackage);
    EXPECT_EQ(awaitTask(source_.getAllCategories()), GetParam().expectedCategories);
}

std::vector<KeepRuleCase> keepRuleCases()
{
    const std::vector<TestCategoryData> firstCategories{
        {.id = 1, .parent = std::nullopt, .title = QStringLiteral("ریشه")},
        {.id = 2, .parent = 1, .title = QStringLiteral("درس")},
    };
    const auto firstChain = chain({{1, QStringLiteral("ریشه")}, {2, QStringLiteral("درس")}});
    // The course is fixed at 2 because package 30 ends up there in all the cases, whether the
    // second installation names course 2 again or names no category at all.
    const auto storedPackage = [](std::optional<QString> title, double price) {
        TestPackageData package;
        package.id = 30;
        package.catId = 2;
        package.title = std::move(title);
        package.price = price;
        return package;
    };
    std::vector<KeepRuleCase> cases;
    // A null price leaves the stored 25.0 in place, while the new title, which is set, replaces
    // the old one.
    TestPackageEntity untitled = packageIn(30, firstChain, std::nullopt);
    untitled.title = QStringLiteral("تازه");
    cases.push_back({"NullPriceKeepsThePriceAndReplacesTheTitle", untitled, storedPackage(QStringLiteral("تازه"), 25.0),
                     firstCategories});
    // The reverse mix: the price 12.0 is set and replaces 25.0, while the missing title and
    // category leave the stored ones as they were.
    TestPackageEntity bare = packageIn(30, nullptr, 12.0);
    bare.title.reset();
    cases.push_back(
        {"NoCategoryKeepsTheStoredCategory", bare, storedPackage(QStringLiteral("بسته 30"), 12.0), firstCategories});
    // Course 2 arrives as the only node of its chain, so its parent is null. That null keeps the
    // stored parent 1, yet the new course title is written. The price becomes packageIn's default
    // of 10.0.
    cases.push_back({"ACourseSentAsRootKeepsItsParent",
                     packageIn(30, chain({{2, QStringLiteral("درس ۲")}})),
                     storedPackage(QStringLiteral("بسته 30"), 10.0),
                     {{.id = 1, .parent = std::nullopt, .title = QStringLiteral("ریشه")},
                      {.id = 2, .parent = 1, .title = QStringLiteral("درس ۲")}}});
    // A parent that is set does replace the stored one: course 2 moves from 1 to 5. The former
    // root 1 stays in the table, though no category is below it any more.
    cases.push_back({"AMovedCourseTakesItsNewParent",
                     packageIn(30, chain({{5, QStringLiteral("ریشه ۲")}, {2, QStringLiteral("درس")}})),
                     storedPackage(QStringLiteral("بسته 30"), 10.0),
                     {{.id = 1, .parent = std::nullopt, .title = QStringLiteral("ریشه")},
                      {.id = 2, .parent = 5, .title = QStringLiteral("درس")},
                      {.id = 5, .parent = std::nullopt, .title = QStringLiteral("ریشه ۲")}}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LocalDataSource, UpsertKeepRuleTest, ::testing::ValuesIn(keepRuleCases()), CaseName());

TEST_F(LocalDataSourceTest, ReplacingQuestionsDropsThePackagesOldOnesOnly)
{
    installPackage(10, {question(1), question(2), question(3)});
    installPackage(20, {question(7, 20)});
    TestItemData changed = question(2);
    changed.questionText = QStringLiteral("تازه");
    // A null column tells replacement apart from an upsert, which would keep the stored answer
    // text.
    changed.answerText.reset();

    // No package id is passed; the package to clear comes from the rows themselves. Package 10
    // held 1, 2 and 3 and now receives 2 and 4, so 1 and 3 have to go while package 20 keeps its
    // question 7.
    awaitTask(source_.replacePackageQuestions({changed, question(4)}));

    EXPECT_EQ(questionIdsOf(10), (std::vector<qint64>{2, 4}));
    EXPECT_EQ(awaitTask(source_.getQuestionById(2)), changed); // nothing of the old row survives
    EXPECT_EQ(questionIdsOf(20), (std::vector<qint64>{7}));
}

// Replacing and installing refuse the same rows, before anything is written.
TEST_F(LocalDataSourceTest, InvalidQuestionsAreRefusedByReplacementAndInstallationAlike)
{
    installPackage(10, {question(1)});
    installPackage(20, {question(7, 20)});
    TestItemData noPackage = question(2);
    noPackage.quizPackage.reset();
    // Contents the players cannot read (toQuestionEntity): stored, the package would open empty.
    TestItemData plainTextOption = question(3);
    // This is valid JSON, but a bare string and not the object an option has to be, so a check
    // that only parses the text would let it through.
    plainTextOption.option2 = QStringLiteral(R"("a plain text")");
    TestItemData wrongShape = question(4);
    // An object this time, but with a text where the numeric id belongs.
    wrongShape.questionAttachment = QStringLiteral(R"({"id":"one","text":null})");
    TestItemData listOption = question(5);
    listOption.option4 = QStringLiteral("[1,2]");
    TestItemData notJson = question(6);
    notJson.answerAttachment = QStringLiteral("{broken");
    // One value for each exception type a refusal may use: std::out_of_range,
    // std::invalid_argument and UnreadableQuestionsException.
    enum class Refusal { range, argument, unreadable };
    const struct {
        const char* name;
        std::vector<TestItemData> rows;
        Refusal refusal;
    } cases[] = {
        {"no rows", {}, Refusal::range},
        {"a first row without package", {noPackage, question(3)}, Refusal::argument},
        {"a user-question id", {question(userQuestionIdStart + 5)}, Refusal::argument},
        {"a later row of another package", {question(2), question(8, 20)}, Refusal::argument},
        {"a later row without package", {question(2), noPackage}, Refusal::argument},
        {"an option that is a plain text", {question(2), plainTextOption}, Refusal::unreadable},
        {"contents of the wrong shape", {wrongShape, listOption, notJson}, Refusal::unreadable},
    };
    // Gives true only if awaiting the task throws the exception that belongs to the expected
    // refusal. A task that finishes normally gives false, as does one of the other two listed
    // exceptions, and an exception of a further type leaves the lambda and fails the test. An
    // unreadable row must also bring a message for the user.
    const auto refused = [](QCoro::Task<void> task, Refusal refusal) {
        try {
            awaitTask(std::move(task));
        } catch (const std::out_of_range&) {
            return refusal == Refusal::range;
        } catch (const std::invalid_argument&) {
            return refusal == Refusal::argument;
        } catch (const UnreadableQuestionsException& error) {
            return refusal == Refusal::unreadable && error.userMessage().has_value();
        }
        return false;
    };
    // Several cases put a valid row first, so checking the first row alone is not enough. Ids from
    // userQuestionIdStart upwards are refused because addQuestion hands them out to the user's own
    // questions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(refused(source_.replacePackageQuestions(c.rows), c.refusal)) << "replacement";
        EXPECT_TRUE(refused(source_.installPackage(packageIn(10, nullptr), c.rows), c.refusal)) << "installation";
    }
    // These rows agree with each other, so replacement has nothing to refuse here. Installation
    // must also compare them with the id of the package it is given: 20 against 10.
    EXPECT_TRUE(refused(source_.installPackage(packageIn(10, nullptr), {question(8, 20)}), Refusal::argument))
        << "the rows of another package than the one installed";

    EXPECT_EQ(questionIdsOf(10), (std::vector<qint64>{1}));
    EXPECT_EQ(questionIdsOf(20), (std::vector<qint64>{7}));
    EXPECT_EQ(awaitTask(source_.getPackageById(10))->catId, 2) << "the refused installations wrote no package row";
}

// A failure part-way through a replacement or a deletion leaves the database as it was.
struct FailureCase {
    const char* name;
    // SQL run after the setup; it makes one later statement of the operation abort.
    std::string failingTrigger;
    std::vector<std::pair<qint64, qint64>> replacementIdsAndPackages; // empty: delete the package instead

    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class InjectedFailureTest : public LocalDataSourceFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Chooses the operation from the case: an empty list deletes package 10, otherwise the ids and
    // packages become rows in the listed order. That order decides which rows come before the
    // failing one.
    QCoro::Task<void> operation()
    {
        if (GetParam().replacementIdsAndPackages.empty())
            return source_.deletePackageLocally(10);
        std::vector<TestItemData> rows;
        for (const auto& [id, package] : GetParam().replacementIdsAndPackages)
            rows.push_back(question(id, package));
        return source_.replacePackageQuestions(std::move(rows));
    }
};

TEST_P(InjectedFailureTest, LeavesTheOldQuestionsAndPackage)
{
    installPackage(10, {question(1), question(2)});
    // The trigger is added after the installation so that it can only hit the operation under
    // test. SQLite shows a TEMP trigger only to the connection that made it, so execute has to
    // share the connection source_ writes through.
    execute(GetParam().failingTrigger);

    EXPECT_THROW(awaitTask(operation()), DatabaseException);

    // RAISE(ABORT) undoes just the statement that failed. What earlier statements of the operation
    // did, such as removing questions 1 and 2, is undone only if all of them run in one
    // transaction that is rolled back.
    EXPECT_EQ(questionIdsOf(10), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(awaitTask(source_.getQuestionById(1)), question(1));
    EXPECT_TRUE(awaitTask(source_.isPackageDownloaded(10)));
}

INSTANTIATE_TEST_SUITE_P(
    LocalDataSource, InjectedFailureTest,
    ::testing::Values(FailureCase{"ReplaceFailingOnItsSecondNewQuestion",
                                  "CREATE TEMP TRIGGER injected BEFORE INSERT ON test_item WHEN NEW.id = 4 "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END;",
                                  {{3, 10}, {4, 10}, {5, 10}}},
                      FailureCase{"DeleteFailingOnThePackageRow",
                                  "CREATE TEMP TRIGGER injected BEFORE DELETE ON test_package "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END;",
                                  {}}),
    CaseName());

TEST_F(LocalDataSourceTest, APackageIsDeletedOnlyAfterItsQuestions)
{
    installPackage(10, {question(1), question(2)});

    // The package row cannot go while questions still belong to it. Once they are deleted the same
    // call succeeds, and the two results are the numbers of rows removed: 2 questions, then 1
    // package.
    EXPECT_THROW(awaitTask(source_.deletePackage(10)), DatabaseException);
    EXPECT_EQ(awaitTask(source_.deleteQuestionsOfPackage(10)), 2);
    EXPECT_EQ(awaitTask(source_.deletePackage(10)), 1);
    EXPECT_FALSE(awaitTask(source_.isPackageDownloaded(10)));
}

TEST_F(LocalDataSourceTest, DeletingAPackageLocallyKeepsItsCategories)
{
    installPackage(10, {question(1), question(2)});
    installPackage(20, {question(7, 20)});
    // The helper works on the same source_, so its changes and the direct reads below concern one
    // database.
    LocalPackagesHelper helper(source_);

    awaitTask(helper.deletePackage(10));

    EXPECT_FALSE(awaitTask(helper.isPackageDownloaded(10)));
    EXPECT_EQ(awaitTask(helper.getStoredQuestion(1)), std::nullopt);
    EXPECT_EQ(awaitTask(helper.getStoredQuestion(7)), toQuestionEntity(question(7, 20)));
    // Both categories of the chain remain after the deletion, and package 20 with its question is
    // untouched.
    EXPECT_EQ(awaitTask(source_.getAllCategories()).size(), 2u);
}

TEST_F(LocalDataSourceTest, AddedQuestionsTakeIdsFromTheUserRangeInTurn)
{
    installPackage(10, {question(50), question(60)});
    installPackage(20, {});

    // The id 0 passed in is not stored: addQuestion picks the id itself and returns it.
    const qint64 first = awaitTask(source_.addQuestion(question(0)));
    const qint64 second = awaitTask(source_.addQuestion(question(0, 20))); // a package without questions
    const qint64 third = awaitTask(source_.addQuestion(question(0)));

    // The count runs over all packages, not per package: package 10 takes the first id, package 20
    // the next and package 10 the third. The user ids lie above 50 and 60, which puts the added
    // questions last in their package.
    EXPECT_EQ(first, userQuestionIdStart);
    EXPECT_EQ(second, userQuestionIdStart + 1);
    EXPECT_EQ(third, userQuestionIdStart + 2);
    EXPECT_EQ(questionIdsOf(10), (std::vector<qint64>{50, 60, first, third})); // after the package's own
    EXPECT_EQ(questionIdsOf(20), (std::vector<qint64>{second}));
    EXPECT_EQ(awaitTask(source_.getQuestionById(first))->questionText, question(0).questionText);
}

TEST_F(LocalDataSourceTest, AnAddedQuestionSurvivesDownloadingAnotherPackage)
{
    installPackage(10, {question(50), question(60)});
    const qint64 added = awaitTask(source_.addQuestion(question(0)));

    // The other package's server ids include the one the package's next id used to be.
    installPackage(20, {question(61, 20), question(62, 20)});

    // Package 10's own ids end at 60, so 61 would have been its next one, and package 20 brings a
    // question 61. The added question has an id from the user range instead, so the download does
    // not overwrite it.
    const auto stored = awaitTask(source_.getQuestionById(added));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->quizPackage, 10);
    EXPECT_EQ(questionIdsOf(10), (std::vector<qint64>{50, 60, added}));
    EXPECT_EQ(questionIdsOf(20), (std::vector<qint64>{61, 62}));
}

TEST_F(LocalDataSourceTest, AQuestionWithoutAKnownPackageIsNotAdded)
{
    installPackage(10, {question(50)});
    TestItemData noPackage = question(0);
    noPackage.quizPackage.reset();

    // The two refusals differ: a missing package is an invalid argument, while package 99, which
    // was not installed, fails as a database error. Neither leaves a row, so the count stays at
    // the one installed question.
    EXPECT_THROW(awaitTask(source_.addQuestion(noPackage)), std::invalid_argument);
    EXPECT_THROW(awaitTask(source_.addQuestion(question(0, /*package=*/99))), DatabaseException);
    EXPECT_EQ(queryInteger("SELECT count(*) FROM test_item"), 1);
}

TEST_F(LocalDataSourceTest, ReplacingAQuestionWritesEveryColumn)
{
    installPackage(10, {question(50)});
    TestItemData edited = question(50);
    // The cleared columns must be stored as null; keeping the old values, as an upsert does, would
    // fail the comparison with edited below.
    edited.answerText.reset();
    edited.option1.reset();
    edited.questionText = QStringLiteral("ویرایش");

    EXPECT_TRUE(awaitTask(source_.replaceQuestion(edited)));
    // An unknown id gives false and is not inserted, which the read of question 51 below confirms.
    EXPECT_FALSE(awaitTask(source_.replaceQuestion(question(51))));

    EXPECT_EQ(awaitTask(source_.getQuestionById(50)), edited);
    EXPECT_EQ(awaitTask(source_.getQuestionById(51)), std::nullopt);
}

struct NumberCase {
    const char* name;
    qint64 id;
    std::optional<qint64> number; // none: the question's own place
    // None means that no question is found; the test body then returns early and does not look at
    // the expected number and count.
    std::optional<qint64> expectedId;
    // Places count from 1.
    qint64 expectedNumber;
    qint64 expectedCount;

    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class QuestionNumberTest : public LocalDataSourceFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(QuestionNumberTest, GivesTheQuestionWithItsPlaceInItsPackage)
{
    // Another package's questions lie between this one's ids and count for neither.
    installPackage(20, {question(49, 20), question(55, 20), question(70, 20)});
    // Installed out of order on purpose, because places follow the ids: 50 is first, 51 second and
    // 60 third.
    installPackage(10, {question(60), question(51), question(50)});
    const NumberCase& c = GetParam();

    // With a number, the id only tells which package is meant: id 50 with number 2 gives question
    // 51. A number above the count is lowered to it, so 5 of 3 gives the third question, 60.
    const auto found =
        awaitTask(c.number ? source_.getQuestionByNumber(c.id, *c.number) : source_.getNumberedQuestion(c.id));

    if (!c.expectedId) {
        EXPECT_EQ(found.has_value(), false);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row.id, c.expectedId);
    EXPECT_EQ(found->numberInPackage, c.expectedNumber);
    EXPECT_EQ(found->packageQuestionCount, c.expectedCount);
}

INSTANTIATE_TEST_SUITE_P(LocalDataSource, QuestionNumberTest,
                         ::testing::Values(NumberCase{"FirstQuestion", 50, std::nullopt, 50, 1, 3},
                                           NumberCase{"ItsOwnPlace", 60, std::nullopt, 60, 3, 3},
                                           NumberCase{"ByNumber", 50, 2, 51, 2, 3},
                                           NumberCase{"NumberAboveTheCountGivesTheLast", 50, 5, 60, 3, 3},
                                           NumberCase{"UnknownId", 99, std::nullopt, std::nullopt, 0, 0},
                                           NumberCase{"UnknownIdByNumber", 99, 2, std::nullopt, 0, 0}),
                         CaseName());

TEST_F(LocalDataSourceTest, GivesThePackagesLastQuestionInTableOrder)
{
    // The higher id is installed first, so the last question is the one with the highest id and
    // not the one written last. Package 20's 70 is higher still but must not count.
    installPackage(10, {question(60), question(50)});
    installPackage(20, {question(55, 20), question(70, 20)});

    EXPECT_EQ(awaitTask(source_.getLastQuestionIdOfPackage(10)), 60);
    EXPECT_EQ(awaitTask(source_.getLastQuestionIdOfPackage(30)), std::nullopt);
    EXPECT_EQ(awaitTask(source_.getPackageQuestions(10)).back().id, 60);
}

TEST_F(LocalDataSourceTest, AQuestionNumberBelowOneFails)
{
    installPackage(10, {question(50)});

    // Numbers that are too high are lowered to the count, but 0 is refused even though question 50
    // exists.
    EXPECT_THROW(awaitTask(source_.getQuestionByNumber(50, 0)), std::invalid_argument);
}

} // namespace
} // namespace zendor::test
