/*
 * Walks the viewer through its main screens in the light and the dark theme, checks what is
 * visible on them and renders an image of each. For one theme the order is an unanswered question,
 * the same question with a wrong choice, an English question, the attachment sheet and the jump
 * sheet. Pages replace one another through showPage, while sheets lie over the current page and
 * are popped before the next step. The unanswered screens are kept per theme, to be compared with
 * the answered one and, at the end, with each other.
 */
#include "core/base/model/value_operations.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/viewer/presentation/attachment_sheet.h"
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include "tests/question_viewer/viewer_fixture.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <map>

namespace zendor {
using namespace zendor::question_bank;
namespace {

// The viewer's screens in both themes (ZENDOR_SCREENSHOT_DIR=/tmp/shots to look at them).
class ViewerGallery : public test::ViewerFixture {
protected:
    // A page as the players lay it out: the question over the navigation bar.
    void showPage(QuestionViewInputs inputs, QuestionBarCounts counts)
    {
        // Deleting the old page also deletes the question view and bar inside it, so pointers
        // taken from an earlier page are dead after this call. On the first call page_ is null and
        // the delete does nothing.
        delete page_;
        page_ = new QWidget(&window());
        auto* layout = new QVBoxLayout(page_);
        layout->setContentsMargins(0, 0, 0, 0);
        // Replaces any padding the caller set, and has to come before inputs is moved from.
        inputs.padding = QMargins(24, 16, 24, 16);
        // The stretch of 1 hands the spare height to the question and leaves the bar at the
        // bottom. Adding both to the layout makes them children of the page.
        layout->addWidget(new QuestionView(std::move(inputs), services()), 1);
        layout->addWidget(new QuestionNavigationBar({.current = counts.current, .total = counts.total}));
        // The window has no part in the page's layout, so the page is sized by hand to fill it.
        page_->setGeometry(window().rect());
        page_->show();
    }

    // Searches the current page afresh, so it must be called again after each showPage.
    QuestionView* shownView() const { return page_->findChild<QuestionView*>(); }

    QWidget* page_ = nullptr;
};

TEST_F(ViewerGallery, QuestionsBarAndSheetsInBothThemes)
{
    TestItemEntity english = persianQuestion();
    english.questionText = QStringLiteral("Which of these is a prime number? (code AB-12)");
    english.option1 = option(11, QStringLiteral("21"));
    english.option2 = option(12, QStringLiteral("23"));
    english.option3 = option(13, QStringLiteral("25"));
    english.option4 = option(14, QStringLiteral("27"));
    // This content goes straight to the attachment sheet below; no page is built from this
    // question.
    TestItemEntity withAttachment = persianQuestion();
    withAttachment.questionAttachment = QuestionContent{
        .text = QStringLiteral("به نقشه‌ی ایران در صفحه‌ی ۸ نگاه کنید.")};

    // Filled once per theme in the loop, so both entries exist when the last check reads them.
    std::map<ThemeMode, QImage> questionScreens;
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        SCOPED_TRACE(model::toText(mode).toStdString());
        // Set before the page is built, so that its widgets start out in this theme.
        useTheme(mode);
        const QString suffix = QStringLiteral("_") + model::toText(mode);

        // Without a chosen or correct answer in the inputs the answer block must not exist,
        // although the question itself carries an answer text.
        showPage({.item = persianQuestion(), .useOptionIds = true, .onFavorite = [] {}}, {8, 30});
        QuestionView* view = shownView();
        EXPECT_TRUE(test::isShownInside(window(), view->favoriteButton()));
        EXPECT_TRUE(test::isShownInside(window(), view->findChild<QWidget*>(QStringLiteral("questionText"))));
        for (int position = 1; position <= kOptionCount; ++position)
            EXPECT_TRUE(test::isShownInside(window(), view->optionRow(position))) << position;
        // The question is looked up without the "12. " that its stored text starts with.
        for (const QString& text : {QStringLiteral("پایتخت ایران کدام شهر است؟"), QStringLiteral("اصفهان"),
                                    QStringLiteral("تهران"), QStringLiteral("تبریز"), QStringLiteral("شیراز")})
            EXPECT_TRUE(test::showsText(window(), text));
        EXPECT_TRUE(test::buttonsAreShownInside(window(), *page_)) << "the navigation bar";
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("answerBlock")), nullptr);
        questionScreens[mode] = test::renderToPng(window(), QStringLiteral("viewer_question") + suffix);

        // With useOptionIds both values are option ids: 13 is the third option and 12 the second,
        // hence the rows 3 and 2 checked below. The question's own correctAnswer of 2 is a
        // position instead.
        showPage({.item = persianQuestion(), .groupValue = 13, .correctAnswer = 12, .useOptionIds = true}, {8, 30});
        view = shownView();
        EXPECT_TRUE(test::isShownInside(window(), view->findChild<QWidget*>(QStringLiteral("answerBlock"))));
        EXPECT_TRUE(test::showsText(window(), QStringLiteral("شرح پاسخ :")));
        EXPECT_TRUE(test::showsText(window(), QStringLiteral("تهران از سال ۱۱۶۵ پایتخت است.")));
        EXPECT_EQ(view->optionRow(3)->appearance().label, OptionTone::negative) << "the wrong choice";
        EXPECT_EQ(view->optionRow(2)->appearance().label, OptionTone::positive) << "the right one";
        const QImage answered = test::renderToPng(window(), QStringLiteral("viewer_wrong_answer_shown") + suffix);
        // Compared within one theme, so the difference comes from the marks and the answer and not
        // from the colours of the theme.
        EXPECT_GT(test::differingShare(answered, questionScreens[mode]), 0.005) << "the marks and the answer show";

        showPage({.item = english}, {30, 30});
        view = shownView();
        EXPECT_TRUE(test::showsText(window(), QStringLiteral("Which of these is a prime number? (code AB-12)")));
        const QWidget* first = view->optionRow(1);
        const QWidget* last = view->optionRow(4);
        EXPECT_TRUE(test::isShownInside(window(), first));
        EXPECT_TRUE(test::isShownInside(window(), last));
        // Both corners are mapped to the window because y() alone is relative to a widget's
        // parent.
        EXPECT_LT(first->mapTo(&window(), QPoint()).y(), last->mapTo(&window(), QPoint()).y())
            << "options listed top to bottom";
        EXPECT_EQ(first->layoutDirection(), Qt::LeftToRight) << "an English question reads left to right";
        test::renderToPng(window(), QStringLiteral("viewer_english") + suffix);

        showAttachmentSheet(&window(), *withAttachment.questionAttachment, images);
        // The sheet may need some turns of the event loop before its text shows.
        EXPECT_TRUE(test::eventually([&] {
            return bool(test::showsText(
                window(), QStringLiteral("به نقشه‌ی ایران در صفحه‌ی ۸ نگاه کنید.")));
        }));
        test::renderToPng(window(), QStringLiteral("viewer_attachment_sheet") + suffix);
        // Clears the attachment sheet, so that top() below can only be the jump sheet.
        OverlayHost::of(&window()).popTop();
        // The dialog object is a temporary that is gone after this statement, so the sheet it
        // opens has to live on without it.
        JumpToQuestionDialog(
            &window(), [](int) {}, clock)
            .showJumpToQuestionSheet();
        QWidget* sheet = OverlayHost::of(&window()).top();
        // Stops the test here, since the next checks dereference the sheet.
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(test::eventually([&] { return bool(test::buttonsAreShownInside(window(), *sheet)); }));
        EXPECT_TRUE(test::isShownInside(window(), sheet->findChild<AppTextField*>()));
        test::renderToPng(window(), QStringLiteral("viewer_jump_sheet") + suffix);
        // Leaves no sheet over the first page of the next theme.
        OverlayHost::of(&window()).popTop();
    }
    EXPECT_FALSE(test::nearlySameColour(test::dominantColour(questionScreens[ThemeMode::light]),
                                        test::dominantColour(questionScreens[ThemeMode::dark])))
        << "the dark theme has a background of its own";
}

} // namespace
} // namespace zendor
