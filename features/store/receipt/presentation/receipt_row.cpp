/*
 * Draws one transaction as a card with date and description beside an amount badge. isCredit
 * decides the badge's fill, object name, text colour and the sign after the amount, so these agree
 * with each other. The receipt is read only while the row is built; showing other data takes a new
 * row.
 */
#include "features/store/receipt/presentation/receipt_row.h"

#include "core/utils/date_time.h"
#include "core/utils/money.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::store {
namespace {

// #00EBC7 at alpha 0x5F.
const QColor kCreditBadge(0x00, 0xEB, 0xC7, 0x5F);

// The colour is taken by value, so the caller's palette entry stays unchanged. opacity runs from 0
// to 1.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// Puts the sign after the formatted number: a credit of 20000 ends in "+". A missing price counts
// as 0, and a missing transaction type gives "-", because an empty optional never equals
// "increase".
QString amountText(const ReceiptListDataEntity& receipt)
{
    return formatPrice(static_cast<double>(receipt.price.value_or(0))) +
           (receipt.isCredit() ? QStringLiteral("+") : QStringLiteral("-"));
}

} // namespace

// Fills only the fields the row displays; the others stay empty. The type "increase" makes the
// sample a credit.
ReceiptListDataEntity ReceiptRow::sample()
{
    ReceiptListDataEntity receipt;
    receipt.paidTime = QStringLiteral("2024-03-20T10:30:00");
    receipt.price = 20000;
    receipt.description = QStringLiteral("افزایش موجودی کیف پول");
    receipt.transactionType = QStringLiteral("increase");
    return receipt;
}

ReceiptRow::ReceiptRow(const ReceiptListDataEntity& receipt, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("receiptRow"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    // Colours and text styles are passed as functions of the theme's tables instead of fixed
    // values, so the widget looks them up itself.
    auto* card = new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners::all(10), this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::px12, Spacing::px10, Spacing::px12, Spacing::px10);
    row->setSpacing(Spacing::px8);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::px12);
    date_ = new TextLabel(
        formatIsoAsJalali(receipt.paidTime, true), [](const AppTextStyles& s) { return s.px13; }, card);
    // Set explicitly, so the date does not inherit a right-to-left direction from the page.
    date_->setLayoutDirection(Qt::LeftToRight);
    description_ = new TextLabel(
        receipt.description.value_or(QString()), [](const AppTextStyles& s) { return s.px14; }, card);
    // A long description breaks into more lines and makes the row taller instead of wider.
    description_->setWordWrap(true);
    // With an alignment the label keeps its own width; without one the layout would stretch it
    // across the column.
    texts->addWidget(date_, 0, Qt::AlignLeading);
    texts->addWidget(description_);
    // Stretch 1 against the badge's 0 gives the texts the width that the badge leaves over.
    row->addLayout(texts, 1);

    const bool credit = receipt.isCredit();
    // A credit has the same fill in every theme; a debit follows the theme's primary colour at 70
    // percent opacity.
    PaletteColor fill = credit ? PaletteColor([](const AppColors&) { return kCreditBadge; })
                               : PaletteColor([](const AppColors& c) { return withOpacity(c.primary, 0.7); });
    auto* badge = new RoundedPanel(std::move(fill), RoundedPanel::Corners::all(6), card);
    // The object name tells the two kinds apart for style sheets and findChild lookups.
    badge->setObjectName(credit ? QStringLiteral("creditBadge") : QStringLiteral("debitBadge"));
    // A minimum and not a fixed size: short amounts get badges of equal size, and a long one can
    // still widen its badge.
    badge->setMinimumSize(80, 56);
    auto* badgeColumn = new QVBoxLayout(badge);
    badgeColumn->setContentsMargins(Spacing::px8, Spacing::px6, Spacing::px8, Spacing::px6);
    badgeColumn->setSpacing(Spacing::px2);
    amount_ = new TextLabel(
        amountText(receipt), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, badge);
    // Keeps the sign to the right of the digits even on a right-to-left page.
    amount_->setLayoutDirection(Qt::LeftToRight);
    auto* toman = new TextLabel(
        QStringLiteral("تومان"), [](const AppTextStyles& s) { return s.px12; }, badge);
    // Chosen together with the fill: the theme's text colour on the credit badge, plain white on
    // the debit badge. Amount and currency share it.
    const PaletteColor textColor = credit ? PaletteColor([](const AppColors& c) { return c.text; })
                                          : PaletteColor([](const AppColors&) { return QColor(Qt::white); });
    amount_->setColor(textColor);
    toman->setColor(textColor);
    badgeColumn->addWidget(amount_, 0, Qt::AlignCenter);
    badgeColumn->addWidget(toman, 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    badge_ = badge;
}

} // namespace zendor::store

#include "moc_receipt_row.cpp"
