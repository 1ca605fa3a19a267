#include "core/widget/primary_button.h"
#include "core/widget/submit_button.h"
#include "tests/widget/widget_fixture.h"

namespace zendor {
namespace {

class ButtonTitleTest : public test::WidgetFixture {};

// A face changed after the button was built (a dialog's "resend") is the one drawn and measured.
TEST_F(ButtonTitleTest, ATitleSetLaterIsShownAndMeasured)
{
    PrimaryButton button({.title = QStringLiteral("ثبت"), .onPressed = [] {}});
    const int shortWidth = button.sizeHint().width();
    button.setTitle(QStringLiteral("ارسال مجدد پاسخ ها"));
    EXPECT_EQ(button.text(), QStringLiteral("ارسال مجدد پاسخ ها"));
    EXPECT_GT(button.sizeHint().width(), shortWidth);

    SubmitButton submit({.title = QStringLiteral("متوجه شدم"), .onPressed = [] {}});
    submit.setTitle(QStringLiteral("ارسال مجدد"));
    EXPECT_EQ(submit.button()->text(), QStringLiteral("ارسال مجدد"));
    EXPECT_EQ(submit.button()->accessibleName(), QStringLiteral("ارسال مجدد"));
}

} // namespace
} // namespace zendor
