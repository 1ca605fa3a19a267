// Word-wrapped messages draw every line whole: a right-to-left line that ends before a space
// keeps its last letters inside the label.
#include "core/widget/dialog_helper.h"
#include "core/widget/dialog_route.h"
#include "core/widget/text_label.h"
#include "tests/test_support/eventually.h"
#include "tests/widget/widget_fixture.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace zendor::test {
namespace {

// The columns holding ink in the rows [top, bottom) of a widget drawn on white.
std::optional<std::pair<int, int>> inkColumns(const QImage& image, int top, int bottom)
{
    // Stays empty when no pixel is dark enough, which callers must tell apart from ink in column
    // 0. Otherwise it holds the first and last ink column, both inclusive.
    std::optional<std::pair<int, int>> columns;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                // Widens the range found so far: after 12 to 40, ink at column 9 gives 9 to 40.
                columns =
                    columns ? std::pair(std::min(columns->first, x), std::max(columns->second, x)) : std::pair(x, x);
            }
    return columns;
}

QImage drawnOnWhite(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Only DrawChildren is passed, without the window background flag, so the white fill stays
    // behind the text and does not count as ink.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How wide the ink of one line is when it stands alone with room around it.
int inkWidthAlone(const QString& line, const QFont& font)
{
    TextLabel alone(line, [](const AppTextStyles& s) { return s.px15; });
    alone.setFont(font);
    // The side margins keep glyph parts that reach past their advance width from being clipped,
    // which would make the reference too narrow.
    alone.setContentsMargins(20, 0, 20, 0);
    alone.resize(alone.sizeHint());
    const auto columns = inkColumns(drawnOnWhite(alone), 0, alone.height());
    // Last minus first is one less than the number of columns. The dialog test measures its lines
    // the same way, so the two widths compare directly.
    return columns ? columns->second - columns->first : 0;
}

// How many bands of rows hold ink, blank rows between them: the lines a label shows.
int inkBands(const QImage& image)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool ink = inkColumns(image, y, y + 1).has_value();
        // Counts only the step from a blank row to an inked one: blank, ink, ink, blank, ink gives
        // 2.
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    return bands;
}

using TextLabelLinesTest = WidgetFixture;

TEST_F(TextLabelLinesTest, ALineBreakInTheTextStartsANewLine)
{
    TextLabel label(QStringLiteral("لطفا صبر کنید\n01:59"), [](const AppTextStyles& s) { return s.px15; });
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignCenter);
    // Width is fixed first and the height follows from it, so neither line is cut off at the
    // bottom.
    label.resize(400, label.heightForWidth(400));
    EXPECT_EQ(inkBands(drawnOnWhite(label)), 2) << "the wait and the countdown stand on two lines";
}

// One dialog to open. The name becomes the suffix of the generated test name, so it has to be
// unique and made of letters, digits or underscores.
struct WrappedCase {
    const char* name;
    QString title;
    QString message;
};

class WrappedTextTest : public WidgetFixture, public ::testing::WithParamInterface<WrappedCase> {};

TEST_P(WrappedTextTest, EveryLineOfADialogMessageIsDrawnWhole)
{
    window().setLayoutDirection(Qt::RightToLeft);
    DialogHelper(&window()).openAppDialog({closingDialogAction(&window(), QStringLiteral("بله"))}, GetParam().message,
                                          GetParam().title);
    // Lets the events posted while opening the dialog run before the label is looked up and
    // measured.
    runPostedEvents();
    auto* label = window().findChild<TextLabel*>(QStringLiteral("dialogMessage"));
    ASSERT_NE(label, nullptr);
    // A label lower than its wrapped text would lose whole lines, and the width comparison below
    // would then be meaningless.
    ASSERT_GE(label->height(), label->heightForWidth(label->width()));

    // The lines as the label breaks them.
    QTextLayout layout(label->text(), label->font());
    // Wrap mode and direction have to match the label's own, or the lines computed here would
    // break at other words than the drawn ones.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    const QRect area = label->contentsRect();
    const QImage drawn = drawnOnWhite(*label);
    const qreal leading = label->fontMetrics().leading();
    struct Line {
        QString text;
        qreal top;
    };
    std::vector<Line> lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where the line breaks, so it has to be set before the line's text
        // range and height are read.
        line.setLineWidth(area.width());
        // Leading is added before each line and the sum rounded up, so every line starts on a
        // whole pixel. With a height of 20.4 and no leading, the next top is 21.
        height = std::ceil(height + leading);
        // The space at a wrap point leaves no ink, so it is trimmed before the line is measured
        // alone.
        lines.push_back({label->text().mid(line.textStart(), line.textLength()).trimmed(), height});
        height += line.height();
    }
    layout.endLayout();
    // The label centres its lines in its height.
    const qreal offset = area.top() + (area.height() - height) / 2;
    const qreal lineHeight = label->fontMetrics().height();
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text.toStdString());
        // One pixel row is left out at the top and bottom, to keep ink of the neighbouring lines
        // out of the measurement.
        const auto columns = inkColumns(drawn, int(offset + line.top) + 1, int(offset + line.top + lineHeight) - 1);
        ASSERT_TRUE(columns.has_value());
        // Two pixels of tolerance absorb differences in antialiasing and glyph placement, while a
        // lost letter is wider than that.
        EXPECT_NEAR(columns->second - columns->first, inkWidthAlone(line.text, label->font()), 2)
            << "the line is cut at its ends";
    }
    // Guards the case itself: a message that fits on one line would pass without testing any
    // wrapping.
    EXPECT_GE(lines.size(), 2u) << "the message wraps";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WrappedTextTest,
    ::testing::Values(
        WrappedCase{
            "cartBought", QStringLiteral("پیام"),
            QStringLiteral("سبد خرید توسط کاربر خریداری و از اعتبار کسر گردید. بسته تست های خریداری شده آماده و "
                           "قابل دانلود می باشند.")},
        WrappedCase{"packageUpdate", QStringLiteral("بروزرسانی بسته"),
                    QStringLiteral("شما این بسته را قبلا خریداری و بارگزاری کرده اید. آیا مایلید این بسته را بروزرسانی "
                                   "یا ویرایش کنید؟ دقت بفرمایید در صورت بروزرسانی، هر گونه تغییراتی که در بسته انجام "
                                   "داده اید، نادیده گرفته می شود")}),
    [](const ::testing::TestParamInfo<WrappedCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace zendor::test
