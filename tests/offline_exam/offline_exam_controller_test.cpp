/*
 * Tests the controller behind choosing a major and its courses, over a question database filled in
 * SetUp. A test picks a major, ticks courses, takes the ids from coursesToHandOver() and passes
 * them to loadCourseSelections(), which adds the titles and packages. Choices are held by id and
 * in tick order, and picking another major or reopening the first step discards them.
 */
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "tests/core_services/test_helpers.h"
#include "tests/question_bank/local_data_source_fixture.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::offline_exam;
using namespace zendor::question_bank;
namespace {

// Two majors with one label ("دوره-دهم"): major 5 with courses 2 and 3, major 7 with
// course 8, whose title equals course 2's.
class OfflineExamControllerTest : public test::LocalDataSourceFixture {
protected:
    void SetUp() override
    {
        // In each chain the second entry is the major and the third the course, so the ids 1 and 6
        // are not used as choices. Course 3 is saved with two packages, 11 and 12.
        add({{1, "دوره"}, {5, "دهم"}, {2, "ریاضی"}}, 10);
        add({{1, "دوره"}, {5, "دهم"}, {3, "فیزیک"}}, 11);
        add({{1, "دوره"}, {5, "دهم"}, {3, "فیزیک"}}, 12);
        add({{6, "دوره"}, {7, "دهم"}, {8, "ریاضی"}}, 13);
        test::awaitTask(controller.loadOfflineExamData());
    }
    void add(std::initializer_list<std::pair<qint64, QString>> chain, qint64 packageId)
    {
        test::awaitTask(source_.saveCategoriesAndPackage(test::packageIn(packageId, test::chain(chain))));
    }
    // Reads the courses without a check, so call it only once a course has been ticked; the list
    // is unset before that and after a change of major.
    std::vector<OptionalId> ticked() const { return controller.state().courses->toVector(); }

    OfflineExamController controller{source_};
};

TEST_F(OfflineExamControllerTest, LoadsTheDownloadedMajors)
{
    EXPECT_EQ(controller.state().status, OfflineExamStateStatus::loadData);
    ASSERT_TRUE(controller.state().reviewData);
    EXPECT_EQ(controller.state().reviewData->majors.size(), 2u);
}

TEST_F(OfflineExamControllerTest, CoursesKeepTheirTickOrderAndReTickingMovesToTheEnd)
{
    controller.selectExamMajor(5);
    controller.toggleExamCourse(3, true);
    controller.toggleExamCourse(2, true);
    EXPECT_EQ(ticked(), (std::vector<OptionalId>{3, 2}));
    EXPECT_EQ(controller.state().status, OfflineExamStateStatus::step);
    EXPECT_EQ(controller.state().currentStep, 1);
    // Unticking takes 3 out of 3, 2 and ticking it again appends it, which leaves 2, 3.
    controller.toggleExamCourse(3, false);
    controller.toggleExamCourse(3, true);
    EXPECT_EQ(controller.coursesToHandOver(), (std::vector<OptionalId>{2, 3}));

    const auto selections = test::awaitTask(controller.loadCourseSelections(controller.coursesToHandOver()));
    ASSERT_TRUE(selections);
    // The selections keep the order of the ids handed in.
    EXPECT_EQ(selections->keys(), (std::vector<OptionalId>{2, 3}));
    EXPECT_EQ(selections->find(3)->course, "فیزیک");
    EXPECT_EQ(selections->find(3)->packages.keys(), (std::vector<OptionalId>{11, 12}));
    EXPECT_EQ(*controller.chosenMajorLabel(), OptionalTitle("دوره-دهم"));
}

TEST_F(OfflineExamControllerTest, SameLabelsAndTitlesStayApart)
{
    // Major 7 has the label of major 5, and course 8 the title of course 2. A lookup by text could
    // bring in course 2 or package 10 here, so the ids must decide.
    controller.selectExamMajor(7);
    EXPECT_EQ(controller.coursesOfChosenMajor().keys(), std::vector<OptionalId>{8});
    controller.toggleExamCourse(8, true);
    const auto selections = test::awaitTask(controller.loadCourseSelections(controller.coursesToHandOver()));
    EXPECT_EQ(selections->keys(), std::vector<OptionalId>{8});
    EXPECT_EQ(selections->find(8)->packages.keys(), std::vector<OptionalId>{13});
}

TEST_F(OfflineExamControllerTest, AMissingChoiceHandsNothingOver)
{
    // Nothing is handed over in three states: before a major is chosen, with a major but no
    // course, and after the major has changed.
    EXPECT_EQ(controller.coursesToHandOver(), std::nullopt);
    controller.selectExamMajor(5);
    EXPECT_EQ(controller.coursesToHandOver(), std::nullopt);
    controller.toggleExamCourse(2, true);
    controller.selectExamMajor(7); // a new major clears the courses
    EXPECT_EQ(controller.state().courses, std::nullopt);
    EXPECT_EQ(controller.coursesToHandOver(), std::nullopt);
}

TEST_F(OfflineExamControllerTest, ReopeningStepOneClearsTheChoicesAndReloads)
{
    controller.selectExamMajor(5);
    controller.toggleExamCourse(2, true);
    // The choices are gone as soon as this returns, but the reload ends later, so the status has
    // to be awaited.
    controller.goToOfflineExamStep(0);
    EXPECT_EQ(controller.state().majorRadioGroup, std::nullopt);
    EXPECT_EQ(controller.state().courses, std::nullopt);
    EXPECT_TRUE(test::eventually([&] { return controller.state().status == OfflineExamStateStatus::loadData; }));
}

TEST_F(OfflineExamControllerTest, ACourseWithoutPackagesFailsTheSelections)
{
    // No list at all gives no selections, while a course with no packages is an error: 99 is not
    // in the database, so the task throws.
    EXPECT_EQ(test::awaitTask(controller.loadCourseSelections(std::nullopt)), std::nullopt);
    EXPECT_THROW(test::awaitTask(controller.loadCourseSelections(std::vector<OptionalId>{99})), std::runtime_error);
}

TEST_F(OfflineExamControllerTest, AFailedLoadKeepsTheData)
{
    // Losing the table makes the next load fail. The status reports it, while the two majors
    // loaded in SetUp stay available.
    execute("DROP TABLE test_package");
    test::awaitTask(controller.loadOfflineExamData());
    EXPECT_EQ(controller.state().status, OfflineExamStateStatus::failure);
    EXPECT_EQ(controller.state().reviewData->majors.size(), 2u);
}

} // namespace
} // namespace zendor
