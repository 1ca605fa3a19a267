/*
 * Builds and paints the card for one exam, and the two-way switch between public and private
 * exams. A card copies what it needs from OnlineExamCardData: the texts become child labels in the
 * constructor, while the running and purchased flags are kept for paintEvent, which draws the
 * background, ribbon and focus outline beneath those labels. Mouse and keyboard both end in the
 * same onTap callback. The switch reports only the user's own clicks, so its owner can set it from
 * state without causing a new change.
 */
#include "features/online_exam/presentation/online_exam_list_item.h"

#include "core/utils/bidi.h"
#include "core/utils/date_time.h"
#include "core/widget/button_role.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/presentation/online_exam_texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zendor::online_exam {
namespace {

constexpr double kRadius = 10;
constexpr int kItemSidePadding = 18;
constexpr int kVerticalPadding = 12;
constexpr int kLineSpacing = 8;
constexpr int kSwitchGap = 5;
constexpr int kRibbonWidth = 160;
constexpr int kRibbonThickness = 20;
// Distance from the card's corner to the middle line of the ribbon, measured at right angles to
// the ribbon.
constexpr int kRibbonInset = 44;
constexpr int kRibbonFontPx = 10;
const QColor kRibbonColour = QColor::fromRgba(0xA0B71C1C);

TextLabel* lineLabel(const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px14; }, parent);
    label->setWordWrap(true);
    return label;
}

QWidget* titleRow(const OnlineExamCardData& data, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(new TextLabel(
        online_exam_texts::titleLabel, [](const AppTextStyles& s) { return s.px14; }, row));
    auto* title = new TextLabel(
        data.title.value_or(QString()), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, row);
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("examTitle"));
    layout->addWidget(title, 1);
    // A missing type compares unequal to publicExam, so such an exam is labelled private.
    const bool isPublic = data.examType == ExamType::publicExam;
    auto* type = new TextLabel(
        isPublic ? online_exam_texts::publicType : online_exam_texts::privateType,
        [](const AppTextStyles& s) { return s.px13; }, row);
    type->setObjectName(QStringLiteral("examTypeLabel"));
    // The title takes the spare width and may wrap; aligning the type to the top keeps it beside
    // the title's first line.
    layout->addWidget(type, 0, Qt::AlignTop);
    return row;
}

} // namespace

OnlineExamCardData cardDataOf(const OnlineExamListDataEntity& exam)
{
    // The last field, isEntered, stays unknown for these exams, which keeps the "not taken" marker
    // off their cards.
    return {exam.title, exam.owner, exam.startTime, exam.endTime, exam.examType, exam.isPurchased, std::nullopt};
}

OnlineExamCardData placeholderCardData()
{
    // The times are well-formed ISO strings because the card's constructor formats them like those
    // of a real exam.
    return {QStringLiteral("item.title"),
            QStringLiteral("item.owner"),
            QStringLiteral("2023-10-07T12:01:01+03:30"),
            QStringLiteral("2023-10-07T13:01:01+03:30"),
            ExamType::publicExam,
            false,
            std::nullopt};
}

// The running state is worked out once from now, so a card has to be built again to gain or lose
// its ribbon. A missing isPurchased counts as not purchased.
OnlineExamListItem::OnlineExamListItem(const OnlineExamCardData& card, const QDateTime& now,
                                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      running_(isExamRunning(card.startTime, card.endTime, now)),
      purchased_(card.isPurchased.value_or(false))
{
    setObjectName(QStringLiteral("onlineExamListItem"));
    // Accepts focus by Tab and by click; without it keyPressEvent would get no keys and the
    // outline in paintEvent would not appear.
    setFocusPolicy(Qt::StrongFocus);
    reportAsButton(*this);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(card.title.value_or(QString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kItemSidePadding, kVerticalPadding, kItemSidePadding, kVerticalPadding);
    column->setSpacing(kLineSpacing);
    column->addWidget(titleRow(card, this));
    column->addWidget(lineLabel(online_exam_texts::ownerLabel + card.owner.value_or(QString()), this));
    // The date is marked left to right so that its parts keep their order inside the right-to-left
    // line.
    column->addWidget(
        lineLabel(online_exam_texts::startLabel + leftToRight(formatIsoAsJalali(card.startTime, false)), this));
    column->addWidget(
        lineLabel(online_exam_texts::endLabel + leftToRight(formatIsoAsJalali(card.endTime, false)), this));
    // Comparing with false, rather than negating, matters here: an unknown isEntered is not equal
    // to false and shows no marker.
    if (card.isEntered == false) {
        auto* marker = lineLabel(online_exam_texts::notTakenMarker, this);
        marker->setObjectName(QStringLiteral("notTakenMarker"));
        marker->setColor([](const AppColors& c) { return c.danger; });
        column->addWidget(marker);
    }
}

void OnlineExamListItem::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(box, purchased_ ? colors.primary : colors.card);
    if (running_) {
        // The ribbon is longer than the corner it crosses, so it is clipped to the rounded box.
        // The save and restore pair keeps that clip, and the shift and rotation made in
        // paintRibbon, away from the focus outline.
        painter.save();
        painter.setClipPath(box);
        paintRibbon(painter);
        painter.restore();
    }
    if (hasFocus()) {
        // A purchased card is already filled with the primary colour, so an outline in that colour
        // would not be seen on it.
        painter.setPen(QPen(purchased_ ? colors.text : colors.primary, 2));
        painter.drawPath(box);
    }
}

// A band across the bottom end corner (bottom left when the layout runs right to left).
void OnlineExamListItem::paintRibbon(QPainter& painter) const
{
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QPointF corner = rightToLeft ? QPointF(0, height()) : QPointF(width(), height());
    // The origin moves to the corner and the axes turn by 45 degrees, so that negative y points
    // into the card. The band then covers y from -54 to -34 and x from -80 to 80. Its middle line,
    // 44 from the corner, meets the card's two edges about 62 pixels (44 times the square root of
    // 2) away from the corner.
    painter.translate(corner);
    painter.rotate(rightToLeft ? 45 : -45);
    const QRectF band(-kRibbonWidth / 2.0, -kRibbonInset - kRibbonThickness / 2.0, kRibbonWidth, kRibbonThickness);
    painter.fillRect(band, kRibbonColour);
    QFont font = this->font();
    font.setPixelSize(kRibbonFontPx);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, online_exam_texts::runningRibbon);
}

void OnlineExamListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the card does nothing, so a press can be cancelled by dragging off it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
        onTap_();
}

void OnlineExamListItem::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key and Enter the one on the keypad. These keys are consumed even without
    // a callback; others go to the base class, which lets the parent handle them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        if (onTap_)
            onTap_();
        return;
    }
    QWidget::keyPressEvent(event);
}

ExamTypeSwitch::ExamTypeSwitch(bool isPrivate, std::function<void(bool isPrivate)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("examTypeSwitch"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(kSwitchGap);
    row->addWidget(new TextLabel(
        online_exam_texts::publicType, [](const AppTextStyles& s) { return s.px14; }, this));
    toggle_ = new QCheckBox(this);
    // The box is named after the private type because checked means private; the labels on either
    // side are separate widgets.
    toggle_->setAccessibleName(online_exam_texts::privateType);
    toggle_->setChecked(isPrivate);
    row->addWidget(toggle_);
    row->addWidget(new TextLabel(
        online_exam_texts::privateType, [](const AppTextStyles& s) { return s.px14; }, this));
    // Uses clicked rather than toggled: setChecked does not emit clicked, so setPrivate can
    // correct the box without calling onChanged again.
    connect(toggle_, &QCheckBox::clicked, this, [onChanged = std::move(onChanged)](bool checked) {
        if (onChanged)
            onChanged(checked);
    });
    // Maximum width stops a layout from stretching the row, so the switch and its two labels stay
    // close together.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void ExamTypeSwitch::setPrivate(bool isPrivate)
{
    toggle_->setChecked(isPrivate);
}

bool ExamTypeSwitch::isPrivate() const
{
    return toggle_->isChecked();
}

} // namespace zendor::online_exam

#include "moc_online_exam_list_item.cpp"
