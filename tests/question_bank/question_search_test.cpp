#include "tests/question_bank/local_data_source_fixture.h"

namespace zendor::test {
namespace {

QString option(qint64 id, const QString& text, const QString& image = {})
{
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
        plain.option2 = option(12, QStringLiteral("دو ریشه"), QStringLiteral("media/text_image.png"));

        TestItemData percent = question(2);
        percent.questionText = QStringLiteral("سود ۲۰٪ یعنی 20% of price");
        percent.option1 = option(21, QStringLiteral("snake_case"));
        percent.favorite = true;

        TestItemData favourite = question(3);
        favourite.questionText = QStringLiteral("هندسه");
        favourite.option4 = option(34, QStringLiteral("ریشه سوم"));
        favourite.favorite = true;

        TestItemData damaged = question(4);
        damaged.questionText = QStringLiteral("بدون گزینه");
        damaged.option1 = QStringLiteral("not json ریشه");
        damaged.option2.reset();
        damaged.favorite.reset();

        installPackage(10, {plain, percent, favourite, damaged});
        installPackage(20, {question(7, 20)});
    }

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

INSTANTIATE_TEST_SUITE_P(LocalDataSource, SearchTableTest,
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
                                           SearchCase{
                                               "OtherPackagesAreNotSearched", QStringLiteral("سوال"), false, {}}),
                         CaseName());

TEST_F(QuestionSearchTest, WithoutQueryGivesThePackageInTableOrder)
{
    EXPECT_EQ(search(QString()), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(10))), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(10, /*favoritesOnly=*/true))), (std::vector<qint64>{2, 3}));
}

TEST_F(QuestionSearchTest, ASearchReadsAStoredNullFavouriteAsFalse)
{
    const auto found = awaitTask(source_.getPackageQuestions(10, false, QStringLiteral("بدون")));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().favorite, false);
    EXPECT_EQ(awaitTask(source_.getQuestionById(4))->favorite, std::nullopt);
}

TEST_F(QuestionSearchTest, SettingAFavouriteWritesOnlyThatColumn)
{
    const TestItemData before = *awaitTask(source_.getQuestionById(1));

    awaitTask(source_.setQuestionFavorite(1, true));

    TestItemData expected = before;
    expected.favorite = true;
    EXPECT_EQ(awaitTask(source_.getQuestionById(1)), expected);
    EXPECT_EQ(idsOf(awaitTask(source_.getPackageQuestions(10, true))), (std::vector<qint64>{1, 2, 3}));

    awaitTask(source_.setQuestionFavorite(1, false));
    EXPECT_EQ(awaitTask(source_.getQuestionById(1))->favorite, false);
}

TEST_F(QuestionSearchTest, ACoursesQuestionsComePackageAfterPackage)
{
    // Packages 10 and 20 are both in course 2; package 30 is elsewhere.
    awaitTask(source_.saveCategoriesAndPackage(
        packageIn(30, chain({{1, QStringLiteral("ریشه")}, {9, QStringLiteral("دیگر")}}))));
    TestItemData elsewhere = question(8, 30);
    elsewhere.favorite = true;
    awaitTask(source_.replacePackageQuestions({elsewhere}));
    awaitTask(source_.setQuestionFavorite(7, true));

    EXPECT_EQ(idsOf(awaitTask(source_.getCourseQuestions(2))), (std::vector<qint64>{1, 2, 3, 4, 7}));
    EXPECT_EQ(idsOf(awaitTask(source_.getCourseQuestions(2, /*favoritesOnly=*/true))), (std::vector<qint64>{2, 3, 7}));
    EXPECT_EQ(idsOf(awaitTask(source_.getCourseQuestions(2, true, QStringLiteral("ریشه")))), (std::vector<qint64>{3}));
    EXPECT_TRUE(awaitTask(source_.getCourseQuestions(77)).empty());
}

} // namespace
} // namespace zendor::test
