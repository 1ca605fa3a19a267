/*
 * Builds one message of a ticket conversation as a column: a coloured bubble with selectable,
 * wrapping text, and a footer below it. Everything is created once in the constructor from the
 * stored answer. Whether the answer comes from staff decides both the bubble colour and the text
 * colour.
 */
#include "features/support/presentation/ticket_message_item.h"

#include "core/utils/bidi.h"
#include "core/utils/date_time.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/support/presentation/ticket_list_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::support {
namespace {

constexpr double kBubbleRadius = 10;
constexpr int kBubblePadding = 16;
constexpr int kSpacing = 8;
constexpr int kMarkSpacing = 16;

} // namespace

TicketMessageItem::TicketMessageItem(TicketAnswer answer, QWidget* parent) : QWidget(parent), answer_(std::move(answer))
{
    const TicketAnswerEntity empty;
    // A null answer falls back to an empty entity and is shown as a non-staff message without
    // text.
    const TicketAnswerEntity& message = answer_ ? *answer_ : empty;
    const bool staff = isStaff();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::none, kSpacing, Spacing::none, Spacing::none);
    column->setSpacing(kSpacing);

    // The lambda keeps a copy of the staff flag and picks the colour from whichever palette it is
    // given. The staff colour is fixed, while the other bubbles follow the theme's card colour.
    auto* bubble =
        new RoundedPanel([staff](const AppColors& c) { return staff ? TicketMessageItem::staffBubble : c.card; },
                         RoundedPanel::Corners::all(kBubbleRadius), this);
    bubble->setObjectName(QStringLiteral("messageBubble"));
    auto* inside = new QVBoxLayout(bubble);
    inside->setContentsMargins(kBubblePadding, kBubblePadding, kBubblePadding, kBubblePadding);
    auto* text = new TextLabel(
        message.description.value_or(QString()), [](const AppTextStyles& s) { return s.px14; }, bubble);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The staff bubble does not change with the theme, so its text colour is fixed as well.
    if (staff)
        text->setColor([](const AppColors&) { return QColor(Qt::white); });
    inside->addWidget(text);
    column->addWidget(bubble);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(kMarkSpacing);
    footer->addWidget(new TextLabel(
        leftToRight(formatIsoAsJalali(message.created, true)), [](const AppTextStyles& s) { return s.px12; }, this));
    footer->addWidget(new SvgIcon(
        QStringLiteral("assets/images/ic_done_all.svg"), [](const AppColors& c) { return c.positive; }, QSize(16, 16),
        this));
    // The stretch takes the remaining width and keeps time and mark together at the start side.
    footer->addStretch(1);
    column->addLayout(footer);
}

// Repeats the choice made by the bubble's colour lambda in the constructor; change both together.
QColor TicketMessageItem::bubbleColor() const
{
    return isStaff() ? staffBubble : AppThemeProvider::instance().theme().colors().card;
}

} // namespace zendor::support

#include "moc_ticket_message_item.cpp"
