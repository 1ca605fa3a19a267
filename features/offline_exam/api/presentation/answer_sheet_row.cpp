/*
 * Draws one answer sheet question as a numbered bar with four option cells, coloured by comparing
 * the chosen answer with the correct one. AnswerSheetRow stacks an optional title over an
 * AnswerSheetBar, which copies the number and both answers when built and asks answerCellFill
 * about each cell while painting. answerCellColor then turns that fill into a theme colour.
 * answerSheetHeader gets its columns from a layout with five equal stretches, while the bar
 * computes its five columns itself.
 */
#include "features/offline_exam/api/presentation/answer_sheet_row.h"

#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

// Has to match the number of kHeaderTexts, or the heads would no longer stand over the cells.
constexpr int kColumns = 5; // the number and four options
constexpr int kCellHeight = 24;
constexpr int kCellWidth = 36;
constexpr int kTitleGap = 8;
const QStringList kHeaderTexts{QStringLiteral("شماره"), QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("ج"),
                               QStringLiteral("د")};

std::optional<qint64> correctOf(const std::shared_ptr<OfflineExamItemModel>& item)
{
    // None when the item pointer is null, when it holds no question, or when the question has no
    // correct answer.
    return item && item->item ? item->item->correctAnswer : std::nullopt;
}

// The centre of column i, counted from the reading start.
int columnCentre(const QRect& area, int column, Qt::LayoutDirection direction)
{
    const int width = area.width() / kColumns;
    const int fromStart = width * column + width / 2;
    // Mirrored by hand, since painter coordinates do not follow the layout direction. In an area
    // 300 wide starting at 0, column 1 lies 60 + 30 = 90 from the start: x is 90 left to right and
    // 299 - 90 = 209 right to left.
    return direction == Qt::RightToLeft ? area.right() - fromStart : area.left() + fromStart;
}

} // namespace

// With answer 2 and correct 3, cell 2 is wrong, cell 3 is correct, and cells 1 and 4 stay neutral.
// Without an answer only cell 3 is marked, as unansweredCorrect.
AnswerCellFill answerCellFill(int option, std::optional<qint64> answer, std::optional<qint64> correct, bool itemPresent)
{
    const bool isCorrect = correct && *correct == option;
    if (!answer)
        return isCorrect ? AnswerCellFill::unansweredCorrect : AnswerCellFill::neutral;
    if (answer == correct)
        return isCorrect ? AnswerCellFill::correct : AnswerCellFill::neutral;
    // Past the equality test the answer differs from the correct one or there is no correct one,
    // so the chosen cell cannot be right.
    if (*answer == option)
        return itemPresent ? AnswerCellFill::wrong : AnswerCellFill::choiceWithoutCorrect;
    return isCorrect ? AnswerCellFill::correct : AnswerCellFill::neutral;
}

QColor answerCellColor(AnswerCellFill fill, const AppColors& colors)
{
    switch (fill) {
    case AnswerCellFill::correct:
        return colors.positive;
    case AnswerCellFill::wrong:
        return colors.negative;
    case AnswerCellFill::unansweredCorrect:
        return colors.blue;
    case AnswerCellFill::choiceWithoutCorrect:
        return colors.indicator;
    case AnswerCellFill::neutral:
        break;
    }
    return colors.surface;
}

AnswerSheetBar::AnswerSheetBar(const AnswerSheetRowInputs& inputs, QWidget* parent)
    : QAbstractButton(parent),
      number_(inputs.number),
      answer_(inputs.answer),
      correct_(correctOf(inputs.item)),
      itemPresent_(inputs.item != nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("سوال ") + QString::number(number_));
    // Calling an empty std::function throws, so the click is connected only when there is an
    // action.
    if (inputs.onTap)
        connect(this, &QAbstractButton::clicked, this, inputs.onTap);
}

AnswerCellFill AnswerSheetBar::fillOf(int option) const
{
    return answerCellFill(option, answer_, correct_, itemPresent_);
}

QSize AnswerSheetBar::sizeHint() const
{
    return {kColumns * (kCellWidth + 16), kHeight};
}

void AnswerSheetBar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    const AppColors& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.card);
    painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
    if (hasFocus()) {
        painter.setPen(QPen(colors.primary, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 so that the 1.5 wide stroke, 0.75 to each side of its line, is not cut off at
        // the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    }

    const QRect area = rect();
    painter.setFont(theme.textStyles().px14.font());
    painter.setPen(colors.text);
    const int numberCentre = columnCentre(area, 0, layoutDirection());
    painter.drawText(QRect(numberCentre - kCellWidth, 0, 2 * kCellWidth, height()), Qt::AlignCenter,
                     QString::number(number_));
    for (int option = 1; option <= 4; ++option) {
        const int centre = columnCentre(area, option, layoutDirection());
        const QRectF cell(centre - kCellWidth / 2.0, (height() - kCellHeight) / 2.0, kCellWidth, kCellHeight);
        painter.setBrush(answerCellColor(fillOf(option), colors));
        // The outline is drawn around all four cells, so a neutral one still shows as a box.
        painter.setPen(QPen(colors.text, 0.6));
        painter.drawRoundedRect(cell, 4, 4);
    }
}

AnswerSheetRow::AnswerSheetRow(AnswerSheetRowInputs inputs, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(kTitleGap);
    if (inputs.title) {
        auto* title = new TextLabel(
            *inputs.title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, this);
        title_ = title;
        column->addWidget(title);
    }
    bar_ = new AnswerSheetBar(inputs, this);
    column->addWidget(bar_);
}

QWidget* answerSheetHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("answerSheetHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::none);
    for (const QString& text : kHeaderTexts) {
        auto* label = new TextLabel(
            text, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, header);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label, 1);
    }
    return header;
}

} // namespace zendor::offline_exam

#include "moc_answer_sheet_row.cpp"
