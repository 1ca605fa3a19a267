/*
 * Builds the button from child widgets, an icon and a label in one row, and passes clicks to the
 * given callback. The children draw the content, so the button itself paints only the pressed
 * shade, which lies beneath them.
 */
#include "core/widget/icon_text_button.h"

#include "core/widget/focus_ring.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace zendor {

IconTextButton::IconTextButton(const QString& iconAsset, const QString& text, std::function<void()> onPressed,
                               QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // This copy of the text is not painted, but assistive technology reads it as the button's
    // name.
    setText(text);
    FocusRing::attach(*this, 8);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::px12, Spacing::px8, Spacing::px12, Spacing::px8);
    row->setSpacing(Spacing::px6);
    row->addWidget(new SvgIcon(
        iconAsset, [](const AppColors& c) { return c.foreground; }, QSize(24, 24), this));
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px15; }, this);
    // Lets a press on the text land on the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    row->setSizeConstraint(QLayout::SetFixedSize);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        // Calling an empty std::function would throw, so a button may be made without an action.
        if (onPressed)
            onPressed();
    });
}

QSize IconTextButton::sizeHint() const
{
    return layout()->sizeHint();
}

void IconTextButton::paintEvent(QPaintEvent*)
{
    if (!isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 20));
    painter.drawRoundedRect(rect(), 20, 20);
}

} // namespace zendor

#include "moc_icon_text_button.cpp"
