/*
 * Shows the position among the questions between a previous and a next button. The bar takes its
 * numbers and callbacks once, at construction, and has no setters, so another position needs
 * another bar; focusedPart on the old one and focusPart on the new one carry the keyboard focus
 * over by object name. The counter in the middle is painted by hand, and a click or key on it runs
 * the jump callback.
 */
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"

#include "core/widget/button_role.h"
#include "core/widget/focus_ring.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace zendor::question_bank {
namespace {

const QString kArrow = QStringLiteral("assets/images/ic_next_question.svg");
constexpr int kArrowSize = 20;
constexpr int kProgressHeight = 4;

} // namespace

QuestionCounter::QuestionCounter(int current, int total, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), current_(current), total_(total), onTap_(std::move(onTap))
{
    setObjectName(QStringLiteral("questionCounter"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("پرش به تست شماره") + QStringLiteral(" ") + counterText());
    reportAsButton(*this);
    FocusRing::attach(*this, FocusRing::kDefaultRadius);
    // 20 for the arrow, 4 for the progress line and 16 for the space around them: 40 in all.
    setMinimumHeight(kArrowSize + kProgressHeight + 16);
}

// 3 of 12 gives 0.25 and 5 of 4 is held at 1. The cast comes before the division, which would
// otherwise drop the fraction, and a total of 0 is answered without dividing.
double QuestionCounter::progressOf(int current, int total)
{
    return total == 0 ? 0.0 : std::clamp(static_cast<double>(current) / total, 0.0, 1.0);
}

QString QuestionCounter::counterText() const
{
    return QString::number(current_) + QStringLiteral(" / ") + QString::number(total_);
}

void QuestionCounter::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the widget does not count, so a press can be taken back by dragging away.
    // The callback may be empty.
    if (rect().contains(event->position().toPoint()) && onTap_)
        onTap_();
}

void QuestionCounter::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (onTap_)
            onTap_();
        // Returning without the base call keeps the key from travelling on to the parent; other
        // keys go to the base class, which lets them pass.
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuestionCounter::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    const AppColors& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The row above the progress line: a height of 56 leaves 44, which puts the arrow at (44 - 20)
    // / 2 = 12 from the top.
    const int rowHeight = height() - kProgressHeight - 8;
    const qreal dpr = devicePixelRatioF();
    // The arrow at the start points to the start ("تست قبلی"), the one at the end to the end.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QSize arrowSize(kArrowSize, kArrowSize);
    const QPixmap startArrow = renderTintedSvg(kArrow, arrowSize, colors.text, dpr, layoutDirection());
    const QPixmap endArrow = renderTintedSvg(kArrow, arrowSize, colors.text, dpr, layoutDirection(), true);
    const int arrowY = (rowHeight - kArrowSize) / 2;
    // The rectangles are given as for left to right and visualRect mirrors them. In a right to
    // left counter 200 wide, the start arrow moves from x 0 to x 180.
    const QRect startRect = QStyle::visualRect(layoutDirection(), rect(), QRect(0, arrowY, kArrowSize, kArrowSize));
    const QRect endRect =
        QStyle::visualRect(layoutDirection(), rect(), QRect(width() - kArrowSize, arrowY, kArrowSize, kArrowSize));
    painter.drawPixmap(startRect, startArrow);
    painter.drawPixmap(endRect, endArrow);
    painter.setFont(theme.textStyles().px14.font());
    painter.setPen(colors.text);
    // Numbers read left to right inside the line in either layout.
    painter.setLayoutDirection(Qt::LeftToRight);
    // Leaves out the arrow's width on both sides, so the text is centred between the arrows and
    // equally far from both.
    painter.drawText(QRect(kArrowSize, 0, width() - 2 * kArrowSize, rowHeight), Qt::AlignCenter, counterText());

    // Ends 2 above the lower edge: with a height of 56 it covers 50 to 54.
    const QRectF track(0, height() - kProgressHeight - 2, width(), kProgressHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(track, 2, 2);
    QRectF filled = track;
    filled.setWidth(track.width() * progress());
    // Progress grows from the start side. With a track 200 wide and a quarter done, the filled 50
    // lie at 0 to 50, or at 150 to 200 from right to left.
    if (rtl)
        filled.moveRight(track.right());
    painter.setBrush(colors.primary);
    painter.drawRoundedRect(filled, 2, 2);
}

// The parts are created in reading order, which is also the order in which Tab visits them by
// default.
QuestionNavigationBar::QuestionNavigationBar(QuestionNavigationInputs inputs, QWidget* parent)
    : QWidget(parent),
      previous_(new ViewerTextButton(QStringLiteral("تست قبلی"), inputs.onPrevious, this)),
      counter_(new QuestionCounter(inputs.current, inputs.total, inputs.onJump, this)),
      next_(new ViewerTextButton(QStringLiteral("تست بعدی"), inputs.onNext, this))
{
    setObjectName(QStringLiteral("questionNavigationBar"));
    setFixedHeight(kHeight);
    previous_->setObjectName(QStringLiteral("previousQuestion"));
    next_->setObjectName(QStringLiteral("nextQuestion"));
    // Off at 12 of 12, for example. The previous button has no such limit here, so onPrevious is
    // also called at the first question.
    next_->setEnabled(inputs.current != inputs.total);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::px8, Spacing::px4, Spacing::px8, Spacing::px4);
    layout->addWidget(previous_);
    layout->addWidget(counter_, 1);
    layout->addWidget(next_);
}

QString QuestionNavigationBar::focusedPart() const
{
    for (const QWidget* part :
         {static_cast<QWidget*>(previous_), static_cast<QWidget*>(counter_), static_cast<QWidget*>(next_)})
        if (part->hasFocus())
            return part->objectName();
    return {};
}

void QuestionNavigationBar::focusPart(const QString& name)
{
    // The part itself, or the counter when it is disabled (next at the last question).
    QWidget* part = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    // An unknown name also ends at the counter, which this class never disables.
    if (!part || !part->isEnabled())
        part = counter_;
    // Shown first, because a hidden widget gets the focus only when it becomes visible.
    show();
    part->setFocus(Qt::OtherFocusReason);
}

} // namespace zendor::question_bank

#include "moc_question_navigation_bar.cpp"
