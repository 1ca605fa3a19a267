// Screens of starting and taking an online exam, in both themes, with Persian data: the
// information sheet in its three modes, the exam page and its answer grid.
#include "tests/online_exam/online_exam_lists_fixture.h"
#include "tests/online_exam/online_exam_sheet_fixture.h"

#include "core/widget/image/image_cache_service.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/presentation/online_exam_start_page.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace online_exam;

constexpr ThemeMode kThemes[] = {ThemeMode::light, ThemeMode::dark};

// Adds to the sheet fixture the store controller that sheetFor() hands to the sheets, and the
// image cache that the exam page takes.
class OnlineExamScreensTest : public OnlineExamSheetFixture {
protected:
    void SetUp() override
    {
        OnlineExamSheetFixture::SetUp();
        // The sheet fixture declares store but leaves it null in its own SetUp, so it is filled
        // here, before a test opens a sheet with it.
        store = makeStore();
        imageCache = std::make_shared<ImageCacheService>(folder.filePath(QStringLiteral("images")));
    }

    void TearDown() override
    {
        // The flag is set through a free function and belongs to no object of this fixture, so it
        // is lowered by hand; left raised, it could carry over into the next test of the process.
        setOnlineExamPageOpen(false);
        OnlineExamSheetFixture::TearDown();
    }

    // Gives a fresh exam whose window is open: it began ten minutes before the server's present
    // time and ends fifty minutes after it, so the exam page has time to count down.
    OnlineExam detailedExam() const
    {
        OnlineExam shown = exam(serverIn(std::chrono::minutes(-10)), serverIn(std::chrono::minutes(50)));
        shown->grade = QStringLiteral("دوازدهم");
        shown->field = QStringLiteral("ریاضی فیزیک");
        shown->examTestCount = 18;
        // The two lessons add up to the count above (10 + 8 = 18), and each is expected to give
        // one lessonBox in the sheet.
        shown->examLessons = std::vector<OnlineExamLessonsEntity>{
            {.lessonCategory = QStringLiteral("ریاضی"), .testCount = 10, .lessonCoefficient = 3},
            {.lessonCategory = QStringLiteral("فیزیک"), .testCount = 8, .lessonCoefficient = 2}};
        shown->isPurchased = false;
        shown->isAddedToCart = false;
        return shown;
    }

    // The texts carry their numbers already because the page is built from them directly; when a
    // sheet loads the questions, the numbers are added on the way to the page.
    static std::vector<TestItemEntity> examQuestions()
    {
        const struct {
            const char* text;
            const char* lesson;
            qint64 coefficient;
        } rows[] = {{"1. حاصل عبارت ۲ + ۳ × ۴ کدام است؟", "ریاضی", 3},
                    {"2. مشتق تابع x² در نقطه ۳ کدام است؟", "ریاضی", 3},
                    {"3. یکای نیرو در دستگاه بین المللی کدام است؟", "فیزیک", 2},
                    {"4. شتاب گرانش زمین تقریبا چند متر بر مجذور ثانیه است؟", "فیزیک", 2}};
        std::vector<TestItemEntity> questions;
        qint64 id = 1;
        for (const auto& row : rows) {
            TestItemEntity item{.id = id,
                                .questionText = QString::fromUtf8(row.text),
                                .lessonCategory = QString::fromUtf8(row.lesson),
                                .lessonCoefficient = row.coefficient};
            // Option ids stay distinct across the questions: question 3 gets 31 to 34.
            item.option1 = option(id * 10 + 1, "چهارده");
            item.option2 = option(id * 10 + 2, "بیست");
            item.option3 = option(id * 10 + 3, "نیوتن");
            item.option4 = option(id * 10 + 4, "۹٫۸");
            // Repeats the four options as a list, so the dereferences depend on the assignments
            // just above.
            item.options =
                model::ImmutableList<QuestionContent>({*item.option1, *item.option2, *item.option3, *item.option4});
            questions.push_back(std::move(item));
            ++id;
        }
        return questions;
    }

    void closeOverlays()
    {
        // The top is asked for again after each pop, so overlays stacked on one another all go;
        // their deferred deletes then run in settle().
        while (OverlayHost::of(window.get()).top())
            OverlayHost::of(window.get()).popTop();
        settle();
    }

    std::shared_ptr<ImageCacheService> imageCache;
};

TEST_F(OnlineExamScreensTest, TheSheetInEachMode)
{
    const struct {
        OnlineExamBottomSheetType type;
        const char* name;
    } modes[] = {{OnlineExamBottomSheetType::buy, "buy"},
                 {OnlineExamBottomSheetType::info, "info"},
                 {OnlineExamBottomSheetType::start, "start"}};
    for (const ThemeMode theme : kThemes) {
        // Set before the window opens, so that its widgets are built under this theme. The
        // provider is a singleton and keeps the mode until the sheet fixture's TearDown puts light
        // back.
        AppThemeProvider::instance().setMode(theme);
        for (const auto& mode : modes) {
            SCOPED_TRACE(mode.name);
            // Each mode gets its own window; otherwise the lookups by object name below could find
            // parts of the sheet from the mode before.
            openWindow();
            OnlineExamInfoContent& shown = open(detailedExam(), mode.type);
            settle();
            EXPECT_EQ(shown.findChildren<QWidget*>(QStringLiteral("lessonBox")).size(), 2);
            auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("onlineExamInfoSheet"));
            ASSERT_NE(scroll, nullptr);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "the content fits the sheet's width";
            renderToPng(*window, QStringLiteral("online_exam_sheet_%1_%2").arg(mode.name, model::toText(theme)));
            // The second picture shows the end of the content. Where everything fits, the maximum
            // is 0 and both pictures show the same.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            settle();
            renderToPng(*window, QStringLiteral("online_exam_sheet_%1_end_%2").arg(mode.name, model::toText(theme)));
        }
    }
}

// At 540 × 700 the sheet is short (nine sixteenths of the window), yet its buy buttons are in
// view as it opens, without scrolling.
TEST_F(OnlineExamScreensTest, TheBuyButtonsAreInViewAsTheSheetOpens)
{
    window->resize(540, 700);
    // The navigator is given the new rectangle by hand before the sheet opens, so that the sheet
    // is laid out for the small window.
    navigator->setGeometry(window->rect());
    settle();
    open(detailedExam(), OnlineExamBottomSheetType::buy);
    settle();
    renderToPng(*window, QStringLiteral("online_exam_sheet_buy_540x700"));
    for (const char* name : {"buyExamButton", "examCartButton"}) {
        SCOPED_TRACE(name);
        const auto* button = window->findChild<SubmitButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(isShownInside(*window, button));
        // What the sheet's scrolling area and panel leave of the button in view: all of it.
        EXPECT_EQ(button->visibleRegion(), QRegion(button->rect()))
            << "seen: " << button->visibleRegion().boundingRect().height() << " of " << button->height();
    }
}

TEST_F(OnlineExamScreensTest, TheExamPageAndItsAnswerGrid)
{
    // The page can start its countdown only from a readable server time. With this one the exam
    // has fifty minutes left, so the countdown runs instead of ending at once.
    serveJson(api(QStringLiteral("zendor-information/time")),
              R"({"data":")" + serverNow().toUTC().toString(Qt::ISODate).toUtf8() + R"("})");
    for (const ThemeMode theme : kThemes) {
        AppThemeProvider::instance().setMode(theme);
        openWindow();
        // The round before answered question 1, and a kept copy of that answer could be restored
        // here. The same click would then clear the choice, and the count of one answer below
        // would fail.
        awaitTask(preferences->removeKey(preference_keys::tempOnlineExamAnswer));
        auto controller = makeStart();
        auto* page = new OnlineExamStartPage(
            controller, examQuestions(), detailedExam(),
            {{.appUtil = appUtil, .preferences = preferences, .imageCache = imageCache, .clock = &clock}});
        page->setParent(window.get());
        // Taking a parent hides a widget in Qt, so show() has to come after setParent().
        page->setGeometry(window->rect());
        page->show();
        ASSERT_TRUE(eventually([&] { return controller->countdownRunning(); }));
        for (auto* view : page->findChildren<QuestionView*>()) {
            // The page may hold several question views, so the click goes to the visible one that
            // shows question 1. If none matches, nothing is clicked and the check of the answer
            // count fails.
            if (view->isVisible() && view->inputs().item.id == 1) {
                view->optionRow(2)->click();
                break;
            }
        }
        settle();
        EXPECT_EQ(controller->state().answers.size(), 1U);
        renderToPng(*window, QStringLiteral("online_exam_page_%1").arg(model::toText(theme)));
        page->openAnswerGrid();
        settle();
        renderToPng(*window, QStringLiteral("online_exam_answer_grid_%1").arg(model::toText(theme)));
        // The grid lies in the window's overlay host, so it is closed before the page that opened
        // it is deleted.
        closeOverlays();
        delete page;
        settle();
    }
}

} // namespace
} // namespace zendor::test
