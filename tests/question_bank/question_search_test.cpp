/*
 * Checks the text search inside a package or a course, and that it stays in step with the stored
 * questions. The fixture's constructor installs packages 10 and 20 with texts chosen so that a
 * wrong match shows up as an extra id. The table of queries then covers literal matching and the
 * folding of digits and letters, while the later tests edit, move and remove questions and search
 * again after each step. Many expected id lists depend on the constructor's rows, so changing a
 * text there can change results in several tests.
 */
#include "tests/question_bank/local_data_source_fixture.h"

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

QString option(qint64 id, const QString& text, const QString& image = {})
{
    // The two-argument arg call fills %2 and %3 in one pass, so a percent sign inside the text is
    // not taken for a placeholder. The text is inserted without escaping; a quote or backslash in
    // it would break the JSON.
    return QStringLiteral(R"({"id":%1,"text":"%2","image":%3,"video":null,"audio":null})")
        .arg(id)
        .arg(text, image.isEmpty() ? QStringLiteral("null") : QLatin1Char('"') + image + QLatin1Char('"'));
}

// Package 10: four questions whose texts and options the searches below tell apart.
class QuestionSearchTest : public LocalDataSourceFixture {
protected:
    QuestionSearchTest()
    {
        TestItemData plain = question(1);
        plain.questionText = QStringLiteral("معادله درجه دوم");
        plain.option1 = option(11, QStringLiteral("ریشه مضاعف"));
        // The file name contains the word text and the path contains media, so a search over the
        // raw JSON would find this question by its image.
        plain.option2 = option(12, QStringLiteral("دو ریشه"), QStringLiteral("media/text_image.png"));

        TestItemData percent = question(2);
        // Holds a real percent sign, and the option below a real underscore, so a search for
        // either character must find this question alone and not act as a wildcard.
        percent.questionText = QStringLiteral("سود ۲۰٪ یعنی 20% of price");
        percent.option1 = option(21, QStringLiteral("snake_case"));
        percent.favorite = true;

        TestItemData favourite = question(3);
        favourite.questionText = QStringLiteral("هندسه");
        // The match sits in the fourth option, which shows that the search reaches the last one.
        favourite.option4 = option(34, QStringLiteral("ریشه سوم"));
        favourite.favorite = true;

        TestItemData damaged = question(4);
        damaged.questionText = QStringLiteral("بدون گزینه");
        // Contains a word that other options have too, but not as JSON. The search for that word
        // expects only questions 1 and 3, so unreadable contents add nothing to the searchable
        // text.
        damaged.option1 = QStringLiteral("not json ریشه");
        damaged.option2.reset();
        damaged.favorite.reset();

        // Stored as the server sends Persian: its own digits, and letters of either keyboard.
        TestItemData persianDigits = question(5);
        persianDigits.questionText = QStringLiteral("جذر عدد ۱۴۴ کدام است؟");
        persianDigits.option1 = option(51, QStringLiteral("۱۲"));
        persianDigits.option2 = option(52, QStringLiteral("۱۳"));

        // Written with the Arabic forms of kaf and yeh, a zero-width non-joiner and tatweel
        // strokes. Queries typed with Persian letters and without these marks still have to find
        // it.
        TestItemData arabicLetters = question(6);
        arabicLetters.questionText = QStringLiteral("كتاب علي");
        arabicLetters.option1 = option(61, QStringLiteral("می\u200Cخواهد"));
        arabicLetters.option2 = option(62, QStringLiteral("کـــتابخانه"));

        installPackage(10, {plain, percent, favourite, persianDigits, arabicLetters});
        // No installation takes a damaged row any more; a file of an earlier version may hold one.
        awaitTask(items_->upsertQuestions({damaged}));
        installPackage(20, {question(7, 20)});
    }

    // Searches package 10 only and returns the ids in the order the store gives them.
    std::vector<qint64> search(const QString& query, bool favoritesOnly = false)
    {
        return idsOf(awaitTask(source_.getPackageQuestions(10, favoritesOnly, query)));
    }
};

struct SearchCase {
    const char* name;
    QString query;
    bool favoritesOnly;
    std::vector<qint64> expectedIds;

    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class SearchTableTest : public QuestionSearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTableTest, MatchesQuestionAndOptionTextLiterally)
{
    EXPECT_EQ(search(GetParam().query, GetParam().favoritesOnly), GetParam().expectedIds);
}

// As wildcards, the pattern with a percent sign inside would match question 1's text and the one
// with an underscore inside would match its last word; both must find nothing. The query 12 finds
// question 5 by an option's text, but not question 1, where 12 is just an option's id. The two
// queries across fields join the end of one text to the start of the next in question 5, so the
// texts must be kept apart in the index.
INSTANTIATE_TEST_SUITE_P(
    LocalDataSource, SearchTableTest,
    ::testing::Values(SearchCase{"QuestionText", QStringLiteral("درجه"), false, {1}},
                      SearchCase{"OptionText", QStringLiteral("ریشه"), false, {1, 3}},
                      SearchCase{"OptionTextFavouritesOnly", QStringLiteral("ریشه"), true, {3}},
                      SearchCase{"KeyNameText", QStringLiteral("text"), false, {}},
                      SearchCase{"KeyNameId", QStringLiteral("id"), false, {}},
                      SearchCase{"KeyNameWithQuotes", QStringLiteral(R"("image":)"), false, {}},
                      SearchCase{"MediaPath", QStringLiteral("media/"), false, {}},
                      SearchCase{"OptionId", QStringLiteral("11"), false, {}},
                      SearchCase{"PercentIsLiteral", QStringLiteral("%"), false, {2}},
                      SearchCase{"PercentInsideIsLiteral", QStringLiteral("ه%م"), false, {}},
                      SearchCase{"UnderscoreIsLiteral", QStringLiteral("_"), false, {2}},
                      SearchCase{"UnderscoreInsideIsLiteral", QStringLiteral("د_م"), false, {}},
                      SearchCase{"BackslashIsLiteral", QStringLiteral("\\"), false, {}},
                      SearchCase{"AsciiIgnoresCase", QStringLiteral("PRICE"), false, {2}},
                      SearchCase{"LatinDigitsFindPersianOnes", QStringLiteral("144"), false, {5}},
                      SearchCase{"PersianDigits", QStringLiteral("۱۴۴"), false, {5}},
                      SearchCase{"ArabicIndicDigits", QStringLiteral("١٤٤"), false, {5}},
                      SearchCase{"DigitsOfAnOption", QStringLiteral("12"), false, {5}},
                      SearchCase{"ArabicKafFindsPersianKaf", QStringLiteral("كدام"), false, {5}},
                      SearchCase{"PersianLettersFindArabicOnes", QStringLiteral("کتاب علی"), false, {6}},
                      SearchCase{"NonJoinerLeftOut", QStringLiteral("میخواهد"), false, {6}},
                      SearchCase{"NonJoinerInTheQuery", QStringLiteral("می\u200Cخواهد"), false, {6}},
                      SearchCase{"TatweelLeftOut", QStringLiteral("کتابخانه"), false, {6}},
                      SearchCase{"NoMatchAcrossQuestionAndOption", QStringLiteral("است؟۱۲"), false, {}},
                      SearchCase{"NoMatchAcrossOptions", QStringLiteral("۱۲۱۳"), false, {}},
                      SearchCase{"OtherPackagesAreNotSearched", QStringLiteral("سوال"), false, {}}),
    CaseName());

TEST_F(QuestionSearchTest, WithoutQueryGivesThePackageInTableOrder)
{
    // Question 4 was written after 5 and 6 yet comes back between 3 and 5, so the order is by id.
    // The damaged row is listed like the others.
    EXPECT_EQ(search(QString()), (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(10))), (std::vector<qint64>{1, 2, 3, 4, 5, 6}))
        << "in table order";
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(10, /*favoritesOnly=*/true))), (std::vector<qint64>{2, 3}));
}

TEST_F(QuestionSearchTest, ASearchReadsAStoredNullFavouriteAsFalse)
{
    const auto found = awaitTask(source_.getPackageQuestions(10, false, QStringLiteral("بدون")));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().favorite, false);
    // The null is still in the table; only the row returned by the search shows it as false.
    EXPECT_EQ(awaitTask(source_.getQuestionById(4))->favorite, std::nullopt);
}

TEST_F(QuestionSearchTest, SettingAFavouriteWritesOnlyThatColumn)
{
    // A full copy of the row, so that a change to any other column shows in the comparison.
    const TestItemData before = *awaitTask(source_.getQuestionById(1));

    awaitTask(source_.setQuestionFavorite(1, true));

    TestItemData expected = before;
    expected.favorite = true;
    EXPECT_EQ(awaitTask(source_.getQuestionById(1)), expected);
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(10, true))), (std::vector<qint64>{1, 2, 3}));

    awaitTask(source_.setQuestionFavorite(1, false));
    EXPECT_EQ(awaitTask(source_.getQuestionById(1))->favorite, false);
}

// The search reads a copy of the texts: every way a question is written or removed keeps it in step.
TEST_F(QuestionSearchTest, TheSearchFollowsEditsAdditionsInstallationsAndRemovals)
{
    TestItemData edited = *awaitTask(source_.getQuestionById(1));
    edited.questionText = QStringLiteral("معادله خطی");
    edited.option1 = option(11, QStringLiteral("شیب ۳"));
    ASSERT_TRUE(awaitTask(source_.replaceQuestion(edited)));
    EXPECT_EQ(search(QStringLiteral("درجه")), std::vector<qint64>{}) << "the text before the edit";
    EXPECT_EQ(search(QStringLiteral("خطی")), std::vector<qint64>{1});
    // The new option has a Persian 3 and the query a Latin one, so an edited text goes through the
    // same folding as an installed one.
    EXPECT_EQ(search(QStringLiteral("شیب 3")), std::vector<qint64>{1});

    TestItemData added = question(0);
    // A question without an id is accepted too, and addQuestion returns the id it was given.
    added.id.reset();
    added.questionText = QStringLiteral("سوال افزوده ۷۷");
    const qint64 addedId = awaitTask(source_.addQuestion(added));
    EXPECT_EQ(search(QStringLiteral("77")), std::vector<qint64>{addedId});

    // An upsert naming only some columns keeps the others, and so does the search.
    TestItemData textOnly;
    // Only the id, the package and the question text are set. The other columns are null, and an
    // upsert reads null as keep, so option4 has to remain both in the row and in the search.
    textOnly.id = 3;
    textOnly.quizPackage = 10;
    textOnly.questionText = QStringLiteral("هندسه فضایی");
    awaitTask(items_->upsertQuestions({textOnly}));
    EXPECT_EQ(search(QStringLiteral("فضایی")), std::vector<qint64>{3});
    EXPECT_EQ(search(QStringLiteral("ریشه سوم")), std::vector<qint64>{3}) << "its option was kept";

    // A question id moving to another package is found there only.
    TestItemData moved = question(2, 20);
    moved.questionText = QStringLiteral("جابجا شده");
    // The upsert changes the package of an existing id from 10 to 20. Its search entry has to move
    // along, or package 10 would still find the question by its old text.
    awaitTask(items_->upsertQuestions({moved}));
    EXPECT_EQ(search(QStringLiteral("جابجا")), std::vector<qint64>{});
    EXPECT_EQ(search(QStringLiteral("price")), std::vector<qint64>{}) << "nor by its text in the package it left";
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(20, false, QStringLiteral("جابجا")))),
              std::vector<qint64>{2});

    awaitTask(source_.replacePackageQuestions({question(8)}));
    EXPECT_EQ(search(QStringLiteral("خطی")), std::vector<qint64>{}) << "the package was installed again";
    EXPECT_EQ(search(QStringLiteral("سوال 8")), std::vector<qint64>{8});

    awaitTask(source_.deletePackageLocally(10));
    // Counts the search table directly, so entries left behind for the deleted package would show.
    // The two that remain are question 7 and question 2, which moved to package 20 earlier.
    EXPECT_EQ(queryInteger("SELECT COUNT(*) FROM question_search WHERE quiz_package = 10"), 0);
    EXPECT_EQ(queryInteger("SELECT COUNT(*) FROM question_search"), 2) << "package 20's two questions";
}

TEST_F(QuestionSearchTest, ACoursesQuestionsComePackageAfterPackage)
{
    // Packages 10 and 20 are both in course 2; package 30 is elsewhere.
    awaitTask(source_.saveCategoriesAndPackage(
        packageIn(30, chain({{1, QStringLiteral("ریشه")}, {9, QStringLiteral("دیگر")}}))));
    // A favourite in a course that shares root 1 with course 2. It must stay out of the lists
    // below, which would include it if they went by the root or took in all packages.
    TestItemData elsewhere = question(8, 30);
    elsewhere.favorite = true;
    awaitTask(source_.replacePackageQuestions({elsewhere}));
    awaitTask(source_.setQuestionFavorite(7, true));

    EXPECT_EQ(idsOf(awaitTask(source_.getCourseQuestions(2))), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(idsOf(awaitTask(source_.getCourseQuestions(2, /*favoritesOnly=*/true))), (std::vector<qint64>{2, 3, 7}));
    // Both filters apply together: questions 1 and 3 have the word in an option, but only 3 is a
    // favourite.
    EXPECT_EQ(idsOf(awaitTask(source_.getCourseQuestions(2, true, QStringLiteral("ریشه")))), (std::vector<qint64>{3}));
    // An unknown course gives an empty list and not an exception.
    EXPECT_TRUE(awaitTask(source_.getCourseQuestions(77)).empty());
}

} // namespace
} // namespace zendor::test
