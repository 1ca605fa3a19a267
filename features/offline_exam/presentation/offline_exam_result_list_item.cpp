/*
 * Builds the card of one saved result as a column: number and taker, major, lesson count, then a
 * row of score, date and time under icons. Everything is read once in the constructor, so a
 * changed result or number needs a new card. A null result still gives a complete card, with empty
 * texts and a lesson count of 0.
 */
#include "features/offline_exam/presentation/offline_exam_result_list_item.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/offline_exam/api/presentation/lesson_result_card.h"
#include "features/offline_exam/presentation/offline_exam_result_texts.h"
#include "features/offline_exam/presentation/result_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

constexpr QSize kIconSize{24, 24};

} // namespace

OfflineExamResultListItem::OfflineExamResultListItem(int index, const OfflineExamResultPtr& result,
                                                     std::function<void()> onTap, QWidget* parent)
    : TappableCard(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("offlineExamResultListItem"));
    // The index counts from zero and the label from one, so index 0 reads "شماره 1". The same text
    // serves as the accessible name.
    const QString numberText = QStringLiteral("شماره ") + QString::number(index + 1);
    setAccessibleName(numberText);
    auto* column = new QVBoxLayout(this);
    const int padding = ResultCardFrame::kPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(Spacing::px6);

    auto* firstLine = new QHBoxLayout;
    number_ = new TextLabel(
        numberText, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, this);
    firstLine->addWidget(number_);
    firstLine->addStretch(1);
    // The pointer may be null, so each read below tests it first and falls back to an empty value.
    const OfflineExamResultModel* r = result.get();
    firstLine->addWidget(
        labelledValue(QStringLiteral("آزمون دهنده: "), r ? r->testTakerName.value_or(QString()) : QString(), this));
    column->addLayout(firstLine);
    column->addWidget(
        labelledValue(QStringLiteral("مقطع-رشته: "), r ? r->eduLevelMajor.value_or(QString()) : QString(), this), 0,
        Qt::AlignLeft);
    // A result without a course list counts as 0 lessons, the same as an empty list.
    const qint64 lessons = r && r->courses ? qint64(r->courses->size()) : 0;
    column->addWidget(labelledValue(QStringLiteral("تعداد درس: "), QString::number(lessons), this), 0, Qt::AlignLeft);

    auto* icons = new QHBoxLayout;
    auto* score = new QWidget(this);
    auto* scoreRow = new QHBoxLayout(score);
    scoreRow->setContentsMargins(Spacing::noMargins);
    scoreRow->setSpacing(Spacing::px2);
    auto* scoreLabel = new TextLabel(
        QStringLiteral("نمره کل: "), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, score);
    // fromRgba reads the number as alpha, red, green, blue, so the leading FF makes this red
    // opaque. It ignores the theme's colours.
    scoreLabel->setColor([](const AppColors&) { return QColor::fromRgba(0xFFF44336); });
    scoreRow->addWidget(scoreLabel);
    scoreRow->addWidget(percentScoreLabel(r ? r->totalScore : std::nullopt, true, score));
    // One optional start time feeds both the date and the time label, so the two cannot disagree.
    const std::optional<ExamStartTime> start = r ? r->startTime : std::nullopt;
    // The three cells share the same stretch of 1, so spare width is divided evenly between them.
    icons->addWidget(iconOverText(QStringLiteral("assets/images/ic_point_icon.svg"), score, kIconSize, this), 1);
    icons->addWidget(iconOverText(QStringLiteral("assets/images/ic_calender_icon.svg"),
                                  leftToRightLabel(formatResultDate(start), this), kIconSize, this),
                     1);
    icons->addWidget(iconOverText(QStringLiteral("assets/images/ic_watch_icon.svg"),
                                  leftToRightLabel(formatResultTime(start), this), kIconSize, this),
                     1);
    column->addLayout(icons);
}

void OfflineExamResultListItem::paintEvent(QPaintEvent*)
{
    // The colour is looked up at each paint, so a repaint after a theme change uses the new
    // surface colour.
    paintCard(appThemeOf(this).colors().surface);
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_result_list_item.cpp"
