/*
 * Checks how packages and the categories above them are grouped into majors, courses and packages
 * for review. The table cases call groupReviewData on rows held in memory, while the tests on the
 * local data source write to the database first and read the result back with loadReviewData. Both
 * end in the same three maps: major id to label, major id to its courses, and course id to its
 * packages. The last tests take buildCourseChain and the review method names on their own.
 */
#include "tests/question_bank/local_data_source_fixture.h"

#include "features/question_bank/database/category_chain.h"
#include "features/question_bank/database/review_grouping.h"

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using Titles = TitlesById;
using NestedTitles = model::ImmutableMap<OptionalId, TitlesById>;

QString title(const char* text)
{
    return QString::fromUtf8(text);
}

// The input rows of one run and the maps expected from them. A null id is a real key in these
// maps, not a missing entry: it stands for a course without a parent or for a category that was
// not found.
struct GroupingCase {
    const char* name;
    std::vector<TestPackageData> packages;
    std::vector<TestCategoryData> categories;
    Titles majors;
    NestedTitles courses;
    NestedTitles packagesByCourse;

    friend void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewGroupingTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(ReviewGroupingTest, GroupsPackagesByCourseAndMajor)
{
    const GroupingCase& c = GetParam();

    const ReviewData data = groupReviewData(c.packages, c.categories);

    // A course without a parent goes under a null major, labelled with the course's own title. A
    // category id that is not in the list gives a null label, while an unknown parent gives an
    // empty one: course 5 with parent 77 yields null mapped to an empty string.
    EXPECT_EQ(model::toText(data.majors), model::toText(c.majors));
    // Entries follow their first appearance in the package list, not their ids: packages 12, 10
    // and 11 in courses 4, 3 and 4 give the courses 4, 3 and, under course 4, the packages 12, 11.
    EXPECT_EQ(model::toText(data.courses), model::toText(c.courses));
    // The key is the package's own category id even if no such category exists, so 99 stays 99
    // here while the courses map holds null for it.
    EXPECT_EQ(model::toText(data.packages), model::toText(c.packagesByCourse));
    EXPECT_EQ(data.reviewMethod, reviewMethodTable());
}

// Root 1 holds major 2, which holds courses 3 and 4. A package in course 3 gets major 2, labelled
// with the titles of 1 and 2 joined by a hyphen.
const std::vector<TestCategoryData> threeLevels{
    {.id = 1, .parent = std::nullopt, .title = title("کنکور")},
    {.id = 2, .parent = 1, .title = title("ریاضی")},
    {.id = 3, .parent = 2, .title = title("هندسه")},
    {.id = 4, .parent = 2, .title = title("جبر")},
};

// Texts are compared, so the order of every map counts.
INSTANTIATE_TEST_SUITE_P(
    LocalDataSource, ReviewGroupingTest,
    ::testing::Values(GroupingCase{"NoPackages", {}, threeLevels, {}, {}, {}},
                      GroupingCase{"CourseMajorRoot",
                                   {{.id = 10, .catId = 3, .title = title("بسته الف"), .price = {}}},
                                   threeLevels,
                                   {{2, title("کنکور-ریاضی")}},
                                   {{2, {{3, title("هندسه")}}}},
                                   {{3, {{10, title("بسته الف")}}}}},
                      GroupingCase{"TwoCoursesOfAMajorAndTwoPackagesOfACourse",
                                   {{.id = 12, .catId = 4, .title = title("ب"), .price = {}},
                                    {.id = 10, .catId = 3, .title = title("الف"), .price = {}},
                                    {.id = 11, .catId = 4, .title = title("ج"), .price = {}}},
                                   threeLevels,
                                   {{2, title("کنکور-ریاضی")}},
                                   {{2, {{4, title("جبر")}, {3, title("هندسه")}}}},
                                   {{4, {{12, title("ب")}, {11, title("ج")}}}, {3, {{10, title("الف")}}}}},
                      GroupingCase{"RootCourse",
                                   {{.id = 10, .catId = 1, .title = title("الف"), .price = {}}},
                                   threeLevels,
                                   {{std::nullopt, title("کنکور")}},
                                   {{std::nullopt, {{1, title("کنکور")}}}},
                                   {{1, {{10, title("الف")}}}}},
                      GroupingCase{"UnknownCategory",
                                   {{.id = 10, .catId = 99, .title = title("الف"), .price = {}}},
                                   threeLevels,
                                   {{std::nullopt, std::nullopt}},
                                   {{std::nullopt, {{std::nullopt, std::nullopt}}}},
                                   {{99, {{10, title("الف")}}}}},
                      GroupingCase{"PackageWithoutCategory",
                                   {{.id = 10, .catId = std::nullopt, .title = title("الف"), .price = {}}},
                                   threeLevels,
                                   {{std::nullopt, std::nullopt}},
                                   {{std::nullopt, {{std::nullopt, std::nullopt}}}},
                                   {{std::nullopt, {{10, title("الف")}}}}},
                      GroupingCase{"UnknownParentEndsInAnEmptyMajor",
                                   {{.id = 10, .catId = 5, .title = title("الف"), .price = {}}},
                                   {{.id = 5, .parent = 77, .title = title("درس")}},
                                   {{std::nullopt, QString()}},
                                   {{std::nullopt, {{5, title("درس")}}}},
                                   {{5, {{10, title("الف")}}}}},
                      GroupingCase{"LoopingChainEnds",
                                   {{.id = 10, .catId = 5, .title = title("الف"), .price = {}}},
                                   {{.id = 5, .parent = 6, .title = title("درس")},
                                    {.id = 6, .parent = 5, .title = title("رشته")}},
                                   {{6, title("رشته")}},
                                   {{6, {{5, title("درس")}}}},
                                   {{5, {{10, title("الف")}}}}},
                      GroupingCase{"SelfParentEnds",
                                   {{.id = 10, .catId = 5, .title = title("الف"), .price = {}}},
                                   {{.id = 5, .parent = 5, .title = title("درس")}},
                                   {{std::nullopt, title("درس")}},
                                   {{std::nullopt, {{5, title("درس")}}}},
                                   {{5, {{10, title("الف")}}}}}),
    CaseName());

// The major's label on chains of 2 to 5 levels (root first, course last).
struct LabelCase {
    const char* name;
    std::vector<const char*> titlesRootFirst;
    // With A to E the course is E and the major D; C is skipped, B is kept and so is the root A,
    // giving A-B-D. With A to D the major is C and B is skipped, giving A-C.
    QString expected;

    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

// Uses WithParamInterface because the fixture already brings in ::testing::Test; TestWithParam
// would add that base a second time.
class MajorLabelTest : public LocalDataSourceFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MajorLabelTest, SkipsEveryOtherLevelAboveTheMajor)
{
    std::shared_ptr<const CategoryEntity> course;
    qint64 id = 1;
    // Each pass makes the previous node the parent of the new one, so course ends as the last
    // title. Three titles give ids 1, 2 and 3, with 1 as the root without a parent.
    for (const char* text : GetParam().titlesRootFirst)
        course =
            std::make_shared<const CategoryEntity>(CategoryEntity{.id = id++, .title = title(text), .parent = course});
    awaitTask(source_.saveCategoriesAndPackage(packageIn(30, course)));

    const ReviewData data = awaitTask(source_.loadReviewData());

    // Stops here on an empty map, because the next lines dereference begin().
    ASSERT_EQ(data.majors.size(), 1u);
    EXPECT_EQ(data.majors.begin()->first, course->parent ? course->parent->id : std::nullopt);
    EXPECT_EQ(data.majors.begin()->second, GetParam().expected);
    EXPECT_EQ(model::toText(data.packages), model::toText(NestedTitles{{course->id, {{30, title("بسته 30")}}}}));
}

INSTANTIATE_TEST_SUITE_P(LocalDataSource, MajorLabelTest,
                         ::testing::Values(LabelCase{"OneLevel", {"A"}, QStringLiteral("A")},
                                           LabelCase{"TwoLevels", {"A", "B"}, QStringLiteral("A")},
                                           LabelCase{"ThreeLevels", {"A", "B", "C"}, QStringLiteral("A-B")},
                                           LabelCase{"FourLevels", {"A", "B", "C", "D"}, QStringLiteral("A-C")},
                                           LabelCase{"FiveLevels", {"A", "B", "C", "D", "E"}, QStringLiteral("A-B-D")}),
                         CaseName());

using ReviewDataTest = LocalDataSourceFixture;

TEST_F(ReviewDataTest, WithoutPackagesOnlyTheMethodsRemain)
{
    // After an install and a delete, the maps must follow the packages still stored, not what was
    // once installed.
    installPackage(10, {question(1)});
    awaitTask(source_.deletePackageLocally(10));

    const ReviewData data = awaitTask(source_.loadReviewData());

    EXPECT_TRUE(data.majors.empty());
    EXPECT_TRUE(data.courses.empty());
    EXPECT_TRUE(data.packages.empty());
    // One text fixes the order of the four methods together with the label and icon path of each.
    EXPECT_EQ(model::toText(data.reviewMethod),
              QStringLiteral("{ReviewMethod.sequential: {ترتیبی: assets/images/ic_normal_sort.svg}, "
                             "ReviewMethod.random: {تصادفی: assets/images/ic_random_sort.svg}, "
                             "ReviewMethod.packageFav: {برگزیده بسته انتخابی: assets/images/ic_favorite_sort.svg}, "
                             "ReviewMethod.courseFav: {برگزیده درس انتخابی: assets/images/ic_course_favorite.svg}}"));
}

TEST_F(ReviewDataTest, AStoredLoopingChainStillLoads)
{
    installPackage(10, {question(1)});
    // Root 1 becomes a child of its own course 2.
    execute("UPDATE test_category SET parent = 2 WHERE id = 1;");

    const ReviewData data = awaitTask(source_.loadReviewData());

    // The walk goes from course 2 to its parent 1 and ends there, because the parent of 1 is 2
    // again. Category 1 then counts as the top, so its title alone is the label.
    EXPECT_EQ(model::toText(data.majors), model::toText(Titles{{1, title("ریشه")}}));
    EXPECT_EQ(model::toText(data.courses), model::toText(NestedTitles{{1, {{2, title("درس")}}}}));
}

// The chain builder drops a parent link that points back at the node itself. That is why the
// SelfParentEnds case above expects a null major and not major 5.
TEST(CourseChainTest, ACategoryThatIsItsOwnParentIsOneNode)
{
    const auto course = buildCourseChain({{.id = 5, .parent = 5, .title = title("درس")}}, 5);

    ASSERT_TRUE(course);
    EXPECT_EQ(course->id, 5);
    EXPECT_EQ(course->parent, nullptr);
}

TEST(ReviewMethodTest, NamesReadBackAndOtherTextsFail)
{
    // Walking the table's own keys means that a method added to the table is checked here without
    // a change to the test.
    for (const ReviewMethod method : reviewMethodTable().keys())
        EXPECT_EQ(reviewMethodFromName(reviewMethodName(method)), method);
    try {
        reviewMethodFromName(QStringLiteral("shuffled"));
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "an unknown name was read";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown enum value: shuffled");
    }
}

} // namespace
} // namespace zendor::test
