/*
 * Builds the card that shows one lesson's result, together with the small pieces it is made of.
 * ResultCardFrame paints the rounded background, and LessonResultCard fills it with three lines of
 * labels. The values are read from the lesson once, in the constructor, and the lesson is not
 * kept, so a later change to the record needs a new card.
 */
#include "features/offline_exam/api/presentation/lesson_result_card.h"

#include "core/utils/digits.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/offline_exam/presentation/offline_exam_result_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

// A fixed colour, the same in every theme, unlike the label colours that come from AppColors.
const QColor kScoreRed = QColor::fromRgba(0xFFF44336);

TextLabel* plain(const QString& text, QWidget* parent)
{
    return new TextLabel(
        text, [](const AppTextStyles& s) { return s.px13; }, parent);
}

} // namespace

ResultCardFrame::ResultCardFrame(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void ResultCardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(appThemeOf(this).colors().surface);
    // The corners outside the rounding stay unpainted, so what lies behind the card shows there.
    painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
}

QWidget* labelledValue(const QString& label, const QString& value, QWidget* parent)
{
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px2);
    row->addWidget(plain(label, pair));
    row->addWidget(plain(value, pair));
    return pair;
}

TextLabel* percentScoreLabel(std::optional<double> score, bool boldRed, QWidget* parent)
{
    auto* label = new TextLabel(
        formatPercentScore(score),
        [boldRed](const AppTextStyles& s) { return boldRed ? boldTextStyle(s.px14) : s.px13; }, parent);
    label->setObjectName(QStringLiteral("percentScore"));
    // In a right-to-left page the percent sign and the number could otherwise change places.
    label->setLayoutDirection(Qt::LeftToRight);
    // Without boldRed the label keeps its default colour and the px13 style, which matches the
    // plain labels beside it.
    if (boldRed)
        label->setColor([](const AppColors&) { return kScoreRed; });
    return label;
}

// The lesson must not be null, as it is read without a check; its fields may be absent.
LessonResultCard::LessonResultCard(const std::shared_ptr<OfflineExamLessonModel>& lesson, QWidget* parent)
    : ResultCardFrame(parent)
{
    setObjectName(QStringLiteral("lessonResultCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(Spacing::px6);

    // Made without a parent; addLayout hands the line to the column, which then owns it. The
    // labels belong to the card itself.
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(new TextLabel(
        lesson->name.value_or(QString()), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, this));
    nameLine->addStretch(1);
    if (lesson->balance)
        nameLine->addWidget(labelledValue(QStringLiteral("تراز درس: "), QString::number(*lesson->balance), this));
    column->addLayout(nameLine);

    auto* countLine = new QHBoxLayout;
    countLine->addWidget(labelledValue(QStringLiteral("تعداد سوال: "), numberText(lesson->questionsCount), this));
    countLine->addStretch(1);
    if (lesson->weight) {
        countLine->addWidget(labelledValue(QStringLiteral("ضریب: "), QString::number(*lesson->weight), this));
        // Added together with the weight, so a lesson without one has a single stretch, with the
        // count at one end and the score at the other.
        countLine->addStretch(1);
    }
    countLine->addWidget(plain(QStringLiteral("نمره: "), this));
    countLine->addWidget(percentScoreLabel(lesson->score, false, this));
    column->addLayout(countLine);

    auto* answerLine = new QHBoxLayout;
    answerLine->addWidget(labelledValue(QStringLiteral("صحیح: "), numberText(lesson->correct), this));
    answerLine->addStretch(1);
    answerLine->addWidget(labelledValue(QStringLiteral("غلط: "), numberText(lesson->wrong), this));
    answerLine->addStretch(1);
    answerLine->addWidget(labelledValue(QStringLiteral("بدون پاسخ: "), numberText(lesson->noAnswer), this));
    column->addLayout(answerLine);
}

} // namespace zendor::offline_exam

#include "moc_lesson_result_card.cpp"
