/*
 * Builds the strip below the cart rows and switches its parts on and off. It holds no cart data:
 * the page feeds it the amounts, the coupon control and the paying flag, and taps go back out
 * through the three actions. The plain total, the struck total and the payable amount are separate
 * labels in one row, and showAmounts decides which of them are seen.
 */
#include "features/store/cart/presentation/cart_footer.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/primary_button.h"
#include "core/widget/request_button.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/cart/presentation/cart_row.h"
#include "features/store/cart/presentation/cart_texts.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStackedLayout>

namespace zendor::store {
namespace {

PrimaryButton* footerButton(const QString& title, std::function<void()> onPressed)
{
    PrimaryButtonOptions options;
    options.title = title;
    options.onPressed = std::move(onPressed);
    auto* button = new PrimaryButton(options);
    button->setAccessibleName(title);
    return button;
}

} // namespace

CartFooter::CartFooter(Actions actions, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::px16, Spacing::px8, Spacing::px16, Spacing::px12);
    layout->setSpacing(Spacing::px10);

    const auto amountStyle = [](const AppTextStyles& s) { return boldTextStyle(s.px15); };
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new TextLabel(cart_texts::total, amountStyle));
    totalRow->addStretch();
    struckTotal_ = new StruckTextLabel(QString(), [](const AppTextStyles& s) { return s.px14; });
    payable_ = new TextLabel(QString(), amountStyle);
    total_ = new TextLabel(QString(), amountStyle);
    totalRow->addWidget(struckTotal_);
    totalRow->addWidget(payable_);
    totalRow->addWidget(total_);
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::px10);
    auto* couponHolder = new QWidget;
    couponStack_ = new QStackedLayout(couponHolder);
    couponButton_ = footerButton(cart_texts::couponCode, std::move(actions.openCoupon));
    couponLoading_ = new LoadingIndicator(24, 24);
    auto* link = new QPushButton(cart_texts::removeCoupon);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(cart_texts::removeCoupon);
    markSendsRequest(*link);
    connect(link, &QPushButton::clicked, this, [remove = std::move(actions.removeCoupon)] { remove(); });
    removeLink_ = link;
    // Added in the order of CouponControl (button 0, loading 1, removeLink 2), because
    // showCouponControl uses the enum value as the index.
    couponStack_->addWidget(couponButton_);
    couponStack_->addWidget(couponLoading_);
    couponStack_->addWidget(removeLink_);
    buttons->addWidget(couponHolder, 1);
    payButton_ = footerButton(cart_texts::pay, std::move(actions.pay));
    markSendsRequest(*payButton_);
    // Stretch 2 against 1: the pay button gets about two thirds of the width.
    buttons->addWidget(payButton_, 2);
    layout->addLayout(buttons);
    // Called last, when the widgets it touches exist and have a parent: making a parentless label
    // visible would open it as a window of its own.
    showAmounts(0, std::nullopt, false);
}

void CartFooter::showAmounts(qint64 total, std::optional<qint64> payable, bool hasOrder)
{
    total_->setText(cartPriceText(total));
    struckTotal_->setText(cartPriceText(total));
    total_->setVisible(!payable);
    struckTotal_->setVisible(payable.has_value());
    payable_->setVisible(payable.has_value());
    payable_->setText(payable ? cartPriceText(*payable) : QString());
    couponButton_->setEnabled(hasOrder);
    hasOrder_ = hasOrder;
    // Both flags count here and in setPaying, so new amounts that arrive while paying do not
    // switch the button on again.
    payButton_->setEnabled(hasOrder_ && !paying_);
}

void CartFooter::setPaying(bool paying)
{
    paying_ = paying;
    payButton_->setEnabled(hasOrder_ && !paying_);
}

void CartFooter::showCouponControl(CouponControl control)
{
    control_ = control;
    couponStack_->setCurrentIndex(static_cast<int>(control));
}

QString CartFooter::totalText() const
{
    // isVisibleTo asks only up to this footer, so the right label is found even while the footer
    // itself is hidden.
    return total_->isVisibleTo(this) ? total_->text() : struckTotal_->text();
}

QString CartFooter::payableText() const
{
    return payable_->isVisibleTo(this) ? payable_->text() : QString();
}

} // namespace zendor::store

#include "moc_cart_footer.cpp"
