/*
 * Drives CreateOfflineExamController from ticked courses and packages to a finished exam, over a
 * database filled by the fixture. Question counts are read first; tests then tick choices, write
 * settings as text and either build directly or go through startOfflineExam, which checks the form
 * and answers with a message or an exam. In the stored data course 2 has packages 10 and 11 with
 * 40 and 5 questions, and course 3 has package 20 with 6. A question's id is its package id times
 * 1000 plus its position, so expected ids show both source and order.
 */
#include "features/offline_exam/presentation/offline_exam_result_texts.h"
#include "tests/offline_exam/exam_builder_fixture.h"

#include <gtest/gtest.h>

#include <future>
#include <set>

namespace zendor {
using namespace zendor::offline_exam;
using namespace zendor::question_bank;
namespace {

class CreateOfflineExamControllerTest : public test::ExamBuilderFixture {
protected:
    // The counts are awaited here because a start is refused while they are unknown. The fixed
    // seed makes the random draws repeatable.
    CreateOfflineExamControllerTest()
    {
        test::awaitTask(controller.initQuestionCounts(selections()));
        controller.seedRandom(7);
    }

    // Goes past the form checks of startOfflineExam, so a test can look at an exam that a start
    // would refuse, even one without questions.
    OfflineExamResultPtr build()
    {
        return test::awaitTask(controller.buildOfflineExam(30, QStringLiteral("دهم"), 3, QStringLiteral("سارا")));
    }
    OfflineExamStart start(OfflineExamForm form)
    {
        return test::awaitTask(controller.startOfflineExam(std::move(form)));
    }
    // The fields are name, duration, negative point and grade; the two numbers are text, as typed
    // into the form.
    static OfflineExamForm filledForm() { return {"سارا", "30", "3", QStringLiteral("دهم")}; }
    // A missing id shows up as -1 instead of being skipped, so the list keeps one entry for each
    // question.
    static std::vector<qint64> idsOf(const OfflineExamItems& items)
    {
        std::vector<qint64> ids;
        for (const auto& item : items)
            ids.push_back(item->item->id.value_or(-1));
        return ids;
    }

    CreateOfflineExamController controller{source_};
};

TEST_F(CreateOfflineExamControllerTest, CountsEveryCourseAndPackageOnOpening)
{
    // Counts are stored as text among the other settings. The course's 45 is the sum of its
    // packages, 40 + 5.
    EXPECT_EQ(controller.courseSettings().find(2)->at("count"), "45");
    EXPECT_EQ(controller.courseSettings().find(3)->at("count"), "6");
    EXPECT_EQ(controller.packageSettings().find(10)->at("count"), "40");
    EXPECT_EQ(controller.packageSettings().find(20)->at("count"), "6");
}

TEST_F(CreateOfflineExamControllerTest, StartChecksRunInOrder)
{
    struct Case {
        const char* name;
        OfflineExamForm form;
        bool pick;
        bool weights;
        QString message;
    };
    // Each form gets past the checks of the rows above it and fails at the next one, so the
    // messages prove the order. A single space counts as empty.
    const Case cases[] = {
        {"no name", {" ", "", "", {}}, false, false, "نام آزمون دهنده را وارد نمایید"},
        {"timed without duration", {"سارا", " ", "", {}}, false, false, "مدت زمان را وارد نمایید"},
        {"no negative point", {"سارا", "30", "", {}}, false, false, "نمره منفی نمی تواند خالی باشد"},
        {"nothing chosen", {"سارا", "30", "0", {}}, false, true, "لطفا یک درس یا بسته انتخاب کنید"},
        {"a course without coefficient", {"سارا", "30", "0", {}}, true, true, "لطفا ضریب درس را انتخاب نمایید"},
    };
    for (const Case& c : cases) {
        CreateOfflineExamController fresh(source_);
        test::awaitTask(fresh.initQuestionCounts(selections()));
        if (c.pick)
            fresh.selectExamPackage(true, 10);
        // Only course 2 gets a weight, which leaves course 3 without one. That is enough for the
        // refusal in the last row, although the ticked package 10 belongs to course 2.
        if (c.weights) {
            fresh.setCourseWeightEnabled(true);
            fresh.setCourseSetting(2, "3", "weight");
        }
        const OfflineExamStart outcome = test::awaitTask(fresh.startOfflineExam(c.form));
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_FALSE(outcome.exam) << c.name;
    }
}

TEST_F(CreateOfflineExamControllerTest, AnUntimedExamNeedsNoDurationAndHasNone)
{
    // The same empty duration is refused for a timed exam; here it is accepted and leaves
    // definedDuration without a value.
    controller.setExamDuration(exam_duration::untimed);
    controller.selectExamPackage(true, 11);
    controller.setPackageSetting(11, "1", "from");
    controller.setPackageSetting(11, "5", "to");
    const OfflineExamStart outcome = start({"سارا", "", "2", QStringLiteral("دهم")});
    ASSERT_TRUE(outcome.exam);
    EXPECT_EQ(outcome.exam->definedDuration, std::nullopt);
    EXPECT_EQ(outcome.exam->negativePoint, 2);
    EXPECT_EQ(outcome.exam->eduLevelMajor, "دهم");
    EXPECT_TRUE(outcome.exam->startTime);
}

TEST_F(CreateOfflineExamControllerTest, SwitchingCoefficientsOffRemovesEveryWeight)
{
    controller.setCourseSetting(2, "3", "weight");
    // With coefficients in use every listed course needs one, ticked or not: the answer turns
    // false only once course 3 has its weight too.
    EXPECT_TRUE(controller.hasCourseWithoutWeight());
    controller.setCourseSetting(3, "2", "weight");
    EXPECT_FALSE(controller.hasCourseWithoutWeight());
    controller.removeAllWeights();
    EXPECT_TRUE(controller.hasCourseWithoutWeight());
    // The key itself has to go, not just its value.
    EXPECT_EQ(controller.courseSettings().find(2)->count("weight"), 0u);

    controller.selectExamCourse(true, 2);
    controller.setCourseSetting(2, "4", "random");
    // A lesson without a stored weight counts as 1.
    EXPECT_EQ(build()->courses->front()->weight, 1);
}

TEST_F(CreateOfflineExamControllerTest, TickingACourseDropsItsPackagesAndTheirSettings)
{
    controller.selectExamPackage(true, 10);
    controller.selectExamPackage(true, 20);
    controller.setPackageSetting(10, "3", "from");
    controller.selectExamCourse(true, 2);
    // Package 10 belongs to course 2 and is now covered by it, so it is unticked. Package 20
    // belongs to course 3 and stays.
    EXPECT_EQ(controller.state().selectedPackagesIds->toVector(), std::vector<qint64>{20});
    EXPECT_EQ(controller.state().selectedCoursesIds->toVector(), std::vector<qint64>{2});
    // The count has to survive the clearing: it was read from the database once on opening and is
    // not a choice of the user.
    EXPECT_EQ(*controller.packageSettings().find(10), (ExamSettings{{"count", "40"}}));

    controller.setCourseSetting(2, "7", "random");
    controller.setCourseSetting(2, "2", "weight");
    controller.clearCourseSettings(2);
    EXPECT_EQ(*controller.courseSettings().find(2), (ExamSettings{{"count", "45"}}));
}

TEST_F(CreateOfflineExamControllerTest, ARangeGivesItsStoredQuestionsInOrder)
{
    controller.selectExamPackage(true, 10);
    controller.setPackageSetting(10, "3", "from");
    controller.setPackageSetting(10, "7", "to");
    const auto exam = build();
    // Positions start at 1 and both ends are included, so 3 to 7 gives five questions.
    EXPECT_EQ(idsOf(*exam->testItems), (std::vector<qint64>{10003, 10004, 10005, 10006, 10007}));
    EXPECT_EQ(exam->totalQuestionsCount, 5);
    const auto& lesson = *exam->courses->front();
    EXPECT_EQ(lesson.courseId, 2);
    EXPECT_EQ(lesson.name, "ریاضی");
    EXPECT_EQ(exam->testItems->front()->testPackageName, "بسته 10");
    EXPECT_EQ(exam->testItems->front()->courseName, "ریاضی");
}

TEST_F(CreateOfflineExamControllerTest, RandomDrawsAreDistinctQuestionsOfTheirSource)
{
    controller.selectExamCourse(true, 2);
    controller.setCourseSetting(2, "10", "random");
    controller.selectExamPackage(true, 20);
    controller.setPackageSetting(20, "4", "total");
    const auto exam = build();
    const std::vector<qint64> ids = idsOf(*exam->testItems);
    ASSERT_EQ(ids.size(), 14u);
    const std::set<qint64> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), 14u);
    // Dividing by 1000 gives the package: the first ten questions may come from either package of
    // course 2, the last four only from package 20.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(ids[i] / 1000 == 10 || ids[i] / 1000 == 11) << ids[i];
    for (std::size_t i = 10; i < 14; ++i)
        EXPECT_EQ(ids[i] / 1000, 20);
    // Looks for a shuffled order, not just a random subset. The outcome depends on the seed, so a
    // change in how numbers are drawn can need another seed here.
    EXPECT_FALSE(std::is_sorted(ids.begin(), ids.begin() + 10));
    EXPECT_EQ(exam->courses->size(), 2u);
    EXPECT_EQ(exam->courses->at(0)->questionsCount, 10);

    // Repeats the same steps in the same order on a new controller. Equal ids show that the draw
    // depends on the seed and the choices and on nothing left over in the controller.
    CreateOfflineExamController again(source_);
    test::awaitTask(again.initQuestionCounts(selections()));
    again.seedRandom(7);
    again.selectExamCourse(true, 2);
    again.setCourseSetting(2, "10", "random");
    again.selectExamPackage(true, 20);
    again.setPackageSetting(20, "4", "total");
    const auto sameSeed = test::awaitTask(again.buildOfflineExam(30, QStringLiteral("دهم"), 3, QStringLiteral("سارا")));
    EXPECT_EQ(idsOf(*sameSeed->testItems), ids);
}

TEST_F(CreateOfflineExamControllerTest, TwoPackagesOfOneCourseMakeOneLesson)
{
    controller.setCourseSetting(2, "3", "weight");
    // Package 11 is ticked before 10 on purpose: the questions must follow the order of ticking,
    // not the ids.
    controller.selectExamPackage(true, 11);
    controller.selectExamPackage(true, 10);
    controller.setPackageSetting(11, "1", "from");
    controller.setPackageSetting(11, "2", "to");
    controller.setPackageSetting(10, "1", "from");
    controller.setPackageSetting(10, "3", "to");
    const auto exam = build();
    ASSERT_EQ(exam->courses->size(), 1u);
    // Two questions from package 11 and three from package 10 fall into the one lesson of course
    // 2, which also carries that course's weight.
    EXPECT_EQ(exam->courses->front()->questionsCount, 5);
    EXPECT_EQ(exam->courses->front()->weight, 3);
    EXPECT_EQ(idsOf(*exam->courses->front()->testItems), (std::vector<qint64>{11001, 11002, 10001, 10002, 10003}));
}

TEST_F(CreateOfflineExamControllerTest, StoredRangesAndCountsAreKeptInsideTheQuestions)
{
    struct Case {
        const char* name;
        ExamSettings settings;
        std::vector<qint64> ids; // of package 11's five questions, or just how many
    };
    // Package 11 holds positions 1 to 5. A range is trimmed to them, so 4 to 99 becomes 4 to 5 and
    // -2 to 2 becomes 1 to 2. If nothing is left, or the end is missing, the package gives no
    // questions and the build still succeeds.
    const Case cases[] = {
        {"range past the end", {{"from", "4"}, {"to", "99"}}, {11004, 11005}},
        {"range before the start", {{"from", "-2"}, {"to", "2"}}, {11001, 11002}},
        {"range beyond the questions", {{"from", "9"}, {"to", "12"}}, {}},
        {"range turned round", {{"from", "4"}, {"to", "2"}}, {}},
        {"range without end", {{"from", "2"}}, {}},
    };
    for (const Case& c : cases) {
        CreateOfflineExamController fresh(source_);
        test::awaitTask(fresh.initQuestionCounts(selections()));
        fresh.selectExamPackage(true, 11);
        for (const auto& [key, value] : c.settings)
            fresh.setPackageSetting(11, value, key);
        const auto exam = test::awaitTask(fresh.buildOfflineExam(1, {}, 0, "x"));
        EXPECT_EQ(idsOf(*exam->testItems), c.ids) << c.name;
    }

    controller.selectExamPackage(true, 11);
    // A random total is limited in the same way: 50 asked of five questions gives five.
    controller.setPackageSetting(11, "50", "total");
    EXPECT_EQ(build()->testItems->size(), 5u);
}

TEST_F(CreateOfflineExamControllerTest, ChoicesWithoutQuestionsAreRefused)
{
    controller.selectExamCourse(true, 3);
    // Course 3 does have questions, but zero are asked for, so the exam would be empty. This gives
    // the general message; the one naming a course or package is for choices whose own count is 0.
    controller.setCourseSetting(3, "0", "random");
    const OfflineExamStart outcome = start(filledForm());
    EXPECT_EQ(outcome.message, "درس ها و بسته های انتخاب شده سوالی ندارند");
    EXPECT_FALSE(outcome.exam);
}

TEST_F(CreateOfflineExamControllerTest, ATickedChoiceWithoutQuestionsIsRefusedWithItsName)
{
    // Course 4 and its package 40 are listed but have no question on the device.
    const CourseSelections listed = selections();
    // The listed selections are copied into a vector to add course 4, and a new CourseSelections
    // is made from the result.
    std::vector<CourseSelections::value_type> entries(listed.begin(), listed.end());
    entries.emplace_back(OptionalId(4), CourseSelection{QStringLiteral("شیمی"),
                                                        TitlesById({{OptionalId(40), QStringLiteral("بسته 40")}})});
    const CourseSelections withEmpty(std::move(entries));
    const struct {
        const char* name;
        std::optional<qint64> course;
        std::optional<qint64> package;
        QString message;
    } cases[] = {
        {"a course without questions", 4, std::nullopt,
         QStringLiteral("درس «شیمی» سوالی ندارد، لطفا آن را از انتخاب خارج کنید")},
        {"a package without questions", std::nullopt, 40,
         QStringLiteral("بسته «بسته 40» سوالی ندارد، لطفا آن را از انتخاب خارج کنید")},
        {"beside one with questions", 2, 40,
         QStringLiteral("بسته «بسته 40» سوالی ندارد، لطفا آن را از انتخاب خارج کنید")},
    };
    // Each choice also gets a valid setting, so the refusal can only come from its count of 0. In
    // the last row course 2 could supply three questions, yet the empty package stops the whole
    // start.
    for (const auto& c : cases) {
        CreateOfflineExamController fresh(source_);
        test::awaitTask(fresh.initQuestionCounts(withEmpty));
        ASSERT_EQ(fresh.courseSettings().find(4)->at("count"), "0");
        if (c.course) {
            fresh.selectExamCourse(true, *c.course);
            fresh.setCourseSetting(*c.course, "3", "random");
        }
        if (c.package) {
            fresh.selectExamPackage(true, *c.package);
            fresh.setPackageSetting(*c.package, "1", "from");
            fresh.setPackageSetting(*c.package, "1", "to");
        }
        const OfflineExamStart outcome = test::awaitTask(fresh.startOfflineExam(filledForm()));
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_FALSE(outcome.exam) << c.name;
    }
}

TEST_F(CreateOfflineExamControllerTest, ACourseStillBeingCountedIsNotStarted)
{
    CreateOfflineExamController fresh(source_);
    // The worker waits until released, so the counts are still being read.
    std::promise<void> release;
    // The gate is a shared future because, unlike std::future, it can be copied along with the
    // job. The job occupies the worker, so the count queries started next have to wait behind it.
    auto held = database_->run([gate = release.get_future().share()](SqliteConnection&) { gate.wait(); });
    auto counting = fresh.initQuestionCounts(selections());
    fresh.selectExamCourse(true, 2);
    auto pressed = fresh.startOfflineExam(filledForm());
    // Must come before the first await: the held job ends only after this, and awaiting it earlier
    // would never return.
    release.set_value();
    test::awaitTask(std::move(held));
    test::awaitTask(std::move(counting));
    const OfflineExamStart early = test::awaitTask(std::move(pressed));
    // The start was pressed while the count was unknown, so it stays refused even though the
    // counts have arrived by the time its result is read.
    EXPECT_EQ(early.message, QStringLiteral("تعداد سوالات درس «ریاضی» هنوز مشخص نیست، لطفا کمی بعد دوباره تلاش کنید"));
    EXPECT_FALSE(early.exam);

    // The refusal leaves the course ticked; once the counts are there, adding a setting is enough
    // to start.
    fresh.setCourseSetting(2, "4", "random");
    const OfflineExamStart later = test::awaitTask(fresh.startOfflineExam(filledForm()));
    ASSERT_TRUE(later.exam) << later.message.value_or("").toStdString();
    EXPECT_EQ(later.exam->totalQuestionsCount, 4);
}

TEST_F(CreateOfflineExamControllerTest, AnswerSheetHeadingsFollowTheQuestionsAsTicked)
{
    // Packages of ریاضی, فیزیک, then ریاضی again: one ریاضی lesson, its questions apart.
    for (const qint64 packageId : {10, 20, 11}) {
        controller.selectExamPackage(true, packageId);
        controller.setPackageSetting(packageId, "1", "from");
        controller.setPackageSetting(packageId, "2", "to");
    }
    const auto exam = build();
    ASSERT_EQ(idsOf(*exam->testItems), (std::vector<qint64>{10001, 10002, 20001, 20002, 11001, 11002}));
    ASSERT_EQ(exam->courses->size(), 2u);
    // There is one entry per question, and a name appears only where the course differs from that
    // of the question before. Positions 1, 3 and 5 get a heading, so the first course is named
    // twice although it is a single lesson.
    const std::vector<std::optional<QString>> expected{QStringLiteral("ریاضی"), std::nullopt,
                                                       QStringLiteral("فیزیک"), std::nullopt,
                                                       QStringLiteral("ریاضی"), std::nullopt};
    EXPECT_EQ(answerSheetHeaders(*exam), expected);
    // A saved result reads back as new objects; its headings are the same.
    EXPECT_EQ(answerSheetHeaders(*OfflineExamResultModel::fromJsonText(exam->toJsonText())), expected);
}

TEST_F(CreateOfflineExamControllerTest, ASecondStartDuringABuildIsIgnored)
{
    controller.selectExamPackage(true, 10);
    controller.setPackageSetting(10, "5", "total");
    // The worker waits until released: a build whose reads were already done would finish
    // inside its start call.
    std::promise<void> release;
    auto held = database_->run([gate = release.get_future().share()](SqliteConnection&) { gate.wait(); });
    auto first = controller.startOfflineExam(filledForm());
    // The flag has to be set before the start call returns, since it is what turns the second
    // press away.
    EXPECT_TRUE(controller.isBuilding());
    auto second = controller.startOfflineExam(filledForm());
    release.set_value();
    const OfflineExamStart ignored = test::awaitTask(std::move(second));
    // Neither a message nor an exam marks an ignored press, which differs from a refusal: a
    // refusal carries a message.
    EXPECT_FALSE(ignored.message);
    EXPECT_FALSE(ignored.exam);
    test::awaitTask(std::move(held));
    const OfflineExamStart firstOutcome = test::awaitTask(std::move(first));
    ASSERT_TRUE(firstOutcome.exam);
    EXPECT_EQ(firstOutcome.exam->totalQuestionsCount, 5);
    EXPECT_FALSE(controller.isBuilding());
}

TEST_F(CreateOfflineExamControllerTest, AFailedBuildIsReportedAndKeepsTheChoices)
{
    controller.selectExamPackage(true, 10);
    controller.setPackageSetting(10, "5", "total");
    // Dropped after the constructor has read the counts, so the start passes its checks and fails
    // only when it reads the questions.
    execute("DROP TABLE test_item");
    const OfflineExamStart outcome = start(filledForm());
    EXPECT_EQ(outcome.message, "ساخت آزمون با خطا مواجه شد");
    // Ticks and settings have to outlive the failure, so the user can try again without choosing
    // anew.
    EXPECT_EQ(controller.state().selectedPackagesIds->toVector(), std::vector<qint64>{10});
    EXPECT_EQ(controller.packageSettings().find(10)->at("total"), "5");
}

TEST_F(CreateOfflineExamControllerTest, SettingsAreWrittenAndRemovedAsTheRowsSay)
{
    // No value and empty text mean different things: std::nullopt keeps the key with a null value,
    // while "" removes the key.
    controller.setPackageSetting(10, std::nullopt, "from");
    ASSERT_EQ(controller.packageSettings().find(10)->count("from"), 1u);
    EXPECT_EQ(controller.packageSettings().find(10)->at("from"), std::nullopt);
    controller.setPackageSetting(10, "", "from");
    EXPECT_EQ(controller.packageSettings().find(10)->count("from"), 0u);
    controller.setCourseSetting(99, "2", "weight");
    controller.setCourseSetting(99, std::nullopt, "weight");
    // Course 99 is not among the listed ones, and after both calls there must be no entry for it.
    EXPECT_EQ(controller.courseSettings().find(99), nullptr);
}

} // namespace
} // namespace zendor
