/*
 * Draws a rounded track with equally treated tabs on it, the checked one filled with the theme's
 * primary colour. An exclusive button group holds the selection, and each tab's group id is its
 * position in the label list, so index lookups, currentIndex and tabTapped share one numbering. A
 * click checks the tab through Qt itself and is then reported, without the owner having to confirm
 * it.
 */
#include "features/shell/presentation/pill_tab_bar.h"

#include "core/widget/single_choice.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

namespace zendor::shell {
namespace {

// A constant and not a palette colour, which is why the unselected label can use a fixed dark ink
// too.
const QColor kTrackColor(0xEE, 0xEE, 0xEE);

class PillTab : public QAbstractButton {
public:
    PillTab(const QString& label, QWidget* parent) : QAbstractButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        reportAsSingleChoice(*this);
        // A click does not leave a focus frame; Tab still reaches every item.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The height is the track's height less the inset above and below, so a tab fits exactly
    // inside the layout margins.
    QSize sizeHint() const override { return {80, PillTabBar::kHeight - 2 * PillTabBar::kInset}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appThemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An unchecked tab paints no background, so the track drawn by the parent shows through.
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.colors().primary);
            painter.drawRoundedRect(QRectF(rect()), PillTabBar::kRadius, PillTabBar::kRadius);
        }
        // Painted after the pill, which would otherwise hide the focus frame on the checked tab.
        if (hasFocus()) {
            painter.setPen(QPen(theme.colors().foreground, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), PillTabBar::kRadius, PillTabBar::kRadius);
        }
        painter.setFont(theme.textStyles().px14.font());
        // The grey track stays light in both themes, so the unselected label keeps a dark ink.
        painter.setPen(isChecked() ? QColor(Qt::white) : QColor(0x33, 0x33, 0x33));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

PillTabBar::PillTabBar(const QStringList& labels, int width, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this))
{
    setFixedSize(width, kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(Spacing::none);
    for (int index = 0; index < labels.size(); ++index) {
        auto* tab = new PillTab(labels[index], this);
        // The explicit id matters: without it the group would assign negative ids, and
        // button(index) would find nothing.
        group_->addButton(tab, index);
        row->addWidget(tab);
    }
    group_->setExclusive(true);
    // Selects the first tab at the start. With an empty label list nothing is checked, and
    // currentIndex() returns -1.
    setCurrentIndex(0);
    connect(group_, &QButtonGroup::idClicked, this, &PillTabBar::tabTapped);
}

int PillTabBar::currentIndex() const
{
    return group_->checkedId();
}

// An unknown index is ignored and the present selection stays. Checking a tab unchecks the former
// one through the group, and no tabTapped follows, since idClicked reports clicks and not changes
// made by code.
void PillTabBar::setCurrentIndex(int index)
{
    if (QAbstractButton* tab = group_->button(index))
        tab->setChecked(true);
}

// Returns null for an index without a tab.
QWidget* PillTabBar::tab(int index) const
{
    return group_->button(index);
}

// Qt paints a parent before its children, so this track lies beneath the tabs.
void PillTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrackColor);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

} // namespace zendor::shell

#include "moc_pill_tab_bar.cpp"
