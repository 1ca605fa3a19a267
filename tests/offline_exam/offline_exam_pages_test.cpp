/*
 * Runs the exam pages in a right-to-left window over the builder fixture's database and checks
 * what the user sees: the rows of a step, corrected fields, snack bar messages and rendered
 * images. Field and step delays run on a manual clock, but database answers and rebuilt rows
 * arrive through events, so tests wait for those with eventually(). The controller is made first
 * and shared with the page, so a test can act through the widgets and check the state behind them,
 * or the other way round.
 */
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/theme/app_theme_provider.h"
#include "core/widget/vertical_stepper.h"
#include "features/offline_exam/presentation/create_offline_exam_page.h"
#include "features/offline_exam/presentation/exam_course_settings_row.h"
#include "features/offline_exam/presentation/exam_package_range_row.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/presentation/offline_exam_page.h"
#include "features/offline_exam/presentation/offline_exam_texts.h"
#include "tests/core_services/test_helpers.h"
#include "tests/offline_exam/exam_builder_fixture.h"
#include "tests/test_support/database_settle.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/test_fonts.h"
#include "tests/test_support/type_text.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::offline_exam;
namespace {

using namespace std::chrono_literals;

class OfflineExamPagesTest : public test::ExamBuilderFixture {
protected:
    void SetUp() override
    {
        test::loadTestFontsOnce();
        window = std::make_unique<QWidget>();
        window->resize(420, 900);
        window->setAutoFillBackground(true);
        window->setLayoutDirection(Qt::RightToLeft);
        // A child widget is visible only when its window is shown, so the window goes up before
        // any page is added and the isVisible() checks can hold.
        window->show();
    }
    // The theme provider is a single instance for the whole process, and the rendering loops end
    // in dark mode, which would otherwise carry over into the next test.
    void TearDown() override { AppThemeProvider::instance().setMode(ThemeMode::light); }

    // The layout is made on the first call and used again later. Adding the page makes it a child
    // of the window, which then deletes it, so callers must not.
    template <class Page>
    Page* mount(Page* page)
    {
        auto* layout = window->layout() ? window->layout() : new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        return page;
    }
    QString snackBar() { return SnackBarHost::of(window.get(), clock).currentMessage(); }
    // The rows of the step's content, once replaced contents are deleted.
    template <class T>
    static std::vector<T*> stepRows(const OfflineExamPage& page, int step)
    {
        // findChildren would still return replaced rows that wait for their deferred deletion, so
        // those deletions are carried out first. Row pointers from an earlier call may be dangling
        // afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* content = page.stepper()->content(step);
        std::vector<T*> found;
        // A step without content gives an empty list, which lets eventually() poll before the
        // content has been made.
        if (!content)
            return found;
        // Visibility is judged up to the content only, so rows hidden within it are left out,
        // whatever the state of the widgets around it.
        for (T* child : content->findChildren<T*>())
            if (child->isVisibleTo(content))
                found.push_back(child);
        return found;
    }

    test::ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    // Declared last, so it is destroyed first and takes its pages with it while the clock and the
    // controller's data source still exist.
    std::unique_ptr<QWidget> window;
};

TEST_F(OfflineExamPagesTest, StepOneGoesFromMajorToCoursesAndBack)
{
    auto controller = std::make_shared<OfflineExamController>(source_);
    auto* page = mount(new OfflineExamPage(controller, appUtil, clock));
    const auto loaded = [&] { return controller->state().status == OfflineExamStateStatus::loadData; };
    ASSERT_TRUE(test::eventually(loaded));

    // Rows added to a shown body are shown one event pass after the state that made them, and
    // the rows they replace go at a later pass: wait for the rows, never count passes.
    std::vector<QRadioButton*> majors;
    ASSERT_TRUE(test::eventually([&] {
        majors = stepRows<QRadioButton>(*page, 0);
        return !majors.empty();
    }));
    // Both courses of the fixture lie under one major, so there is a single radio button.
    ASSERT_EQ(majors.size(), 1u);
    EXPECT_EQ(majors.front()->text(), "دهم");
    // The click alone does not move on: the step changes 300 ms later, which the two advances
    // check from both sides.
    majors.front()->click();
    EXPECT_EQ(controller->state().currentStep, 0);
    clock.advance(299ms);
    EXPECT_EQ(controller->state().currentStep, 0);
    clock.advance(1ms);
    EXPECT_EQ(controller->state().currentStep, 1);
    EXPECT_TRUE(test::eventually([&] { return page->stepper()->isActive(0); }));
    std::vector<QCheckBox*> courses;
    ASSERT_TRUE(test::eventually([&] {
        courses = stepRows<QCheckBox>(*page, 1);
        return courses.size() == 2u;
    }));
    courses.back()->click();
    EXPECT_TRUE(test::eventually([&] { return page->stepper()->isActive(1); }));

    page->stepper()->header(1)->click(); // not before the open step
    EXPECT_EQ(controller->state().currentStep, 1);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        QCoreApplication::processEvents();
        test::renderToPng(*window, QStringLiteral("offline_exam_step_two_%1").arg(themeModeName(mode)));
    }
    // Going back to the first step is allowed, and it clears the chosen major at once.
    page->stepper()->header(0)->click();
    EXPECT_EQ(controller->state().currentStep, 0);
    EXPECT_EQ(controller->state().majorRadioGroup, std::nullopt);
    // Step 0 loads again; the test ends only once that work is through.
    ASSERT_TRUE(test::eventually(loaded));
    ASSERT_TRUE(test::eventually([&] { return stepRows<QRadioButton>(*page, 0).size() == 1u; }));
    test::renderToPng(*window, "offline_exam_step_one");
}

TEST_F(OfflineExamPagesTest, StepOneWithoutPackagesShowsOnlyTheMessageAndAMissingChoiceIsSaid)
{
    // The questions belong to packages, so they are deleted first and none is left without its
    // package.
    execute("DELETE FROM test_item");
    execute("DELETE FROM test_package");
    auto controller = std::make_shared<OfflineExamController>(source_);
    auto* page = mount(new OfflineExamPage(controller, appUtil, clock));
    ASSERT_TRUE(test::eventually([&] { return controller->state().status == OfflineExamStateStatus::loadData; }));
    QCoreApplication::processEvents();
    // The widgets are looked up by object name, so changing either name in the page means changing
    // it here too.
    EXPECT_TRUE(page->findChild<QWidget*>("noPackageMessage")->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>("nextStepButton")->isVisible());
    test::renderToPng(*window, "offline_exam_no_package");
}

TEST_F(OfflineExamPagesTest, BuilderShowsBothRowKindsAndStartSettlesPendingFields)
{
    auto controller = std::make_shared<CreateOfflineExamController>(source_);
    auto* page = mount(new CreateOfflineExamPage(controller, selections(), QStringLiteral("دهم"), appUtil, clock));
    // The course rows are not there when the constructor returns, so the test waits for one before
    // it uses them.
    ASSERT_TRUE(test::eventually([&] { return page->courseRow(3) != nullptr; }));
    controller->setCourseWeightEnabled(true);
    controller->selectExamCourse(true, 3);
    controller->selectExamPackage(true, 10);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->packageRow(10));
    EXPECT_EQ(page->packageRow(20), nullptr); // its course is taken whole
    // Ticking a package stores its full range before anything is typed; package 10 has 40
    // questions, so to is 40.
    EXPECT_EQ(controller->packageSettings().find(10)->at("to"), "40");

    page->nameField()->setText("سارا");
    page->negativePointField()->setText("3");
    // This 0 and the coefficient 9 below are out of range. The clock does not move before start(),
    // so only start() itself can settle them, to 1 and 7.
    page->durationField()->setText("0");
    page->courseRow(2)->coefficientField()->setText("2");
    page->courseRow(3)->coefficientField()->setText("9");
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        QCoreApplication::processEvents();
        test::renderToPng(*window, QStringLiteral("create_offline_exam_%1").arg(themeModeName(mode)));
    }
    page->start(); // before any delay has passed
    EXPECT_EQ(page->durationField()->text(), "1");
    EXPECT_EQ(page->courseRow(3)->coefficientField()->text(), "7");
    EXPECT_EQ(controller->courseSettings().find(3)->at("weight"), "7");
    // The build goes on after start() returns, so the test waits for its end before it changes the
    // form again.
    ASSERT_TRUE(test::eventually([&] { return !controller->isBuilding(); }));

    // An untimed exam has no duration, so the field is emptied as well as hidden.
    page->untimedButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->durationField()->text(), "");
    EXPECT_TRUE(page->durationField()->isHidden());
    // A name of spaces only counts as missing, and the message asks for it.
    page->nameField()->setText(" ");
    page->start();
    QCoreApplication::processEvents();
    EXPECT_EQ(snackBar(), "نام آزمون دهنده را وارد نمایید");
}

// A Persian or Arabic keyboard types its own digits: the builder's numbers read them as the
// Latin ones, where they once left a one-minute exam and no negative point.
TEST_F(OfflineExamPagesTest, TheBuildersNumbersReadPersianAndArabicDigits)
{
    struct Case {
        const char* typed;
        const char* duration;
        const char* negativePoint;
    };
    // The two fields differ only for 12: it is kept as a duration but cut to 10 as a negative
    // point. The corrected text is shown in Latin digits whichever ones were typed.
    const Case cases[] = {{"۵", "5", "5"}, {"٤", "4", "4"}, {"12", "12", "10"}, {"۱۲", "12", "10"}};
    auto controller = std::make_shared<CreateOfflineExamController>(source_);
    auto* page = mount(new CreateOfflineExamPage(controller, selections(), QStringLiteral("دهم"), appUtil, clock));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (AppTextField* field : {page->durationField(), page->negativePointField()}) {
            // Typing adds to what is there, so without clearing, the result of one case would run
            // into the digits of the next.
            field->setText({});
            test::typeText(*field->editor(), QString::fromUtf8(c.typed));
        }
        // One second is enough for the delays of both fields, so a single advance settles the
        // pair.
        clock.advance(1s);
        EXPECT_EQ(page->durationField()->text(), c.duration);
        EXPECT_EQ(page->negativePointField()->text(), c.negativePoint);
    }
}

// A route that leaves closes its page's controller at once, and the page goes later (after
// its transition): an answer that comes between is the page's leaving, not a failure.
TEST_F(OfflineExamPagesTest, ABuilderLeftWhileCountingShowsNoFailure)
{
    // Captures from before the controller exists, so what it or its page logs is included.
    test::MessageCapture messages;
    auto controller = std::make_shared<CreateOfflineExamController>(source_);
    mount(new CreateOfflineExamPage(controller, selections(), QStringLiteral("دهم"), appUtil, clock))
        ->show(); // on screen before its counts answer, so a failure would be shown
    // Closed with no event pass since the page was mounted, so the page has not yet handled an
    // answer to its counts.
    controller->close();
    // Lets the outstanding database work finish before the checks. Without it they could pass
    // merely because no answer had arrived yet.
    test::settleDatabase(*database_);

    EXPECT_EQ(snackBar(), QString());
    const QString logged = messages.lines.join('\n');
    EXPECT_FALSE(logged.contains("failed") || logged.contains(kOfflineExamBuildFailed)) << logged.toStdString();
}

} // namespace
} // namespace zendor
