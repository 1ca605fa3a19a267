#include "core/app/model/value_operations.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "features/question_bank/viewer/presentation/attachment_sheet.h"
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"
#include "features/question_bank/viewer/presentation/question_pager.h"

#include "tests/question_viewer/viewer_fixture.h"
#include "tests/support/render_to_png.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zendor {
namespace {

// The viewer's screens in both themes (ZENDOR_SCREENSHOT_DIR=/tmp/shots to look at them).
class ViewerGallery : public test::ViewerFixture {
protected:
    // A page as the players lay it out: the question over the navigation bar.
    void showPage(QuestionViewInputs inputs, QuestionBarCounts counts)
    {
        delete page_;
        page_ = new QWidget(&window());
        auto* layout = new QVBoxLayout(page_);
        layout->setContentsMargins(0, 0, 0, 0);
        inputs.padding = QMargins(24, 16, 24, 16);
        layout->addWidget(new QuestionView(std::move(inputs), services()), 1);
        layout->addWidget(new QuestionNavigationBar({.current = counts.current, .total = counts.total}));
        page_->setGeometry(window().rect());
        page_->show();
    }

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
    TestItemEntity withAttachment = persianQuestion();
    withAttachment.questionAttachment = QuestionContent{
        .text = QStringLiteral("به نقشه‌ی ایران در صفحه‌ی ۸ نگاه کنید.")};

    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        useTheme(mode);
        const QString suffix = QStringLiteral("_") + model::toText(mode);
        showPage({.item = persianQuestion(), .useOptionIds = true, .onFavorite = [] {}}, {8, 30});
        test::renderToPng(window(), QStringLiteral("viewer_question") + suffix);
        showPage({.item = persianQuestion(), .groupValue = 13, .correctAnswer = 12, .useOptionIds = true}, {8, 30});
        test::renderToPng(window(), QStringLiteral("viewer_wrong_answer_shown") + suffix);
        showPage({.item = english}, {30, 30});
        test::renderToPng(window(), QStringLiteral("viewer_english") + suffix);

        showAttachmentSheet(&window(), *withAttachment.questionAttachment, images);
        test::renderToPng(window(), QStringLiteral("viewer_attachment_sheet") + suffix);
        OverlayHost::of(&window()).popTop();
        JumpToQuestionDialog(
            &window(), [](int) {}, clock)
            .showJumpToQuestionSheet();
        test::renderToPng(window(), QStringLiteral("viewer_jump_sheet") + suffix);
        OverlayHost::of(&window()).popTop();
    }
}

} // namespace
} // namespace zendor
