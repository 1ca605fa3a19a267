/*
 * Lays out numbered steps in a column, each a header button above a holder for its content, with
 * one step open at a time. The constructor builds every row; setCurrentStep and setActive then
 * change the state and call refresh, which derives badges, visibility, focus and cursors from it.
 * A tap on an earlier header only calls the callback; opening that step is left to a call of
 * setCurrentStep.
 */
#include "core/widget/vertical_stepper.h"

#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendor {
namespace {

// A step's body starts under its title, past the badge.
constexpr int kStepBodyIndent = 44;

} // namespace

StepBadge::StepBadge(int number, QWidget* parent) : QWidget(parent), number_(number)
{
    setFixedSize(sizeHint());
    // Lets a click on the badge land on the header button behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StepBadge::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    update();
}

void StepBadge::paintEvent(QPaintEvent*)
{
    const AppColors& colors = AppThemeProvider::instance().theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlighted_ ? colors.primary : colors.hint);
    // The inset of 1 pixel keeps the smoothed edge inside the widget: a 26-pixel circle in a
    // 28-pixel square.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
}

VerticalStepper::VerticalStepper(const std::vector<QString>& titles, std::function<void(int)> onStepTapped,
                                 QWidget* parent)
    : QWidget(parent), onStepTapped_(std::move(onStepTapped))
{
    setObjectName(QStringLiteral("verticalStepper"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::px4);
    for (int index = 0; index < static_cast<int>(titles.size()); ++index) {
        Step step;
        auto* header = new QPushButton(this);
        header->setFlat(true);
        // The title is drawn by a child label, so the button has no text of its own for assistive
        // technology to read.
        header->setAccessibleName(titles[index]);
        header->setMinimumHeight(44);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(Spacing::px8, Spacing::px4, Spacing::px8, Spacing::px4);
        step.badge = new StepBadge(index + 1, header);
        row->addWidget(step.badge);
        auto* title = new TextLabel(
            titles[index], [](const AppTextStyles& s) { return s.px15; }, header);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(title, 1);
        // The comparison with current_ happens at the click, not here, so one connection serves
        // however the open step moves.
        connect(header, &QPushButton::clicked, this, [this, index] {
            if (index < current_ && onStepTapped_)
                onStepTapped_(index);
        });
        step.header = header;
        step.holder = new QWidget(this);
        auto* holderLayout = new QVBoxLayout(step.holder);
        holderLayout->setContentsMargins(kStepBodyIndent, Spacing::none, Spacing::px8, Spacing::px8);
        column->addWidget(header);
        column->addWidget(step.holder);
        steps_.push_back(step);
    }
    refresh();
}

void VerticalStepper::setCurrentStep(int index)
{
    // With three steps, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
    // when there are no steps.
    current_ = std::clamp(index, 0, std::max(0, count() - 1));
    refresh();
}

void VerticalStepper::setActive(int index, bool active)
{
    // An index outside the list throws std::out_of_range. The mark stays when another step is
    // opened.
    steps_.at(index).active = active;
    refresh();
}

void VerticalStepper::setContent(int index, QWidget* content)
{
    Step& step = steps_.at(index);
    // Later, not now: the old content's own button may be the one whose click replaced it.
    if (step.content) {
        step.content->hide();
        step.content->deleteLater();
    }
    step.content = content;
    // A null content leaves the holder empty.
    if (content)
        step.holder->layout()->addWidget(content);
}

void VerticalStepper::refresh()
{
    // With step 1 open out of three, only holder 1 shows, only header 0 takes focus and the hand
    // cursor, and badge 1 is lit along with any active step's badge.
    for (int index = 0; index < count(); ++index) {
        Step& step = steps_[index];
        step.badge->setHighlighted(step.active || index == current_);
        step.holder->setVisible(index == current_);
        step.header->setFocusPolicy(index < current_ ? Qt::StrongFocus : Qt::NoFocus);
        step.header->setCursor(index < current_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

} // namespace zendor

#include "moc_vertical_stepper.cpp"
