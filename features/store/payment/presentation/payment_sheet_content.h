#pragma once

#include "features/store/payment/presentation/payment_flow.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace zendor {
class AppTextField;
class LoadingIndicator;
class TextLabel;
} // namespace zendor

namespace zendor::store {

class BusyButton;
class StruckTextLabel;

// A whole row that pays one way: icon, texts, an arrow at the end. Space and Enter press it.
class PaymentOptionRow : public QAbstractButton {
    Q_OBJECT
public:
    PaymentOptionRow(const QString& iconAsset, const QString& accessibleName, QWidget* parent = nullptr);

    // Where the row's texts go.
    QWidget* body() const { return body_; }
    // The texts give way to a centred indicator.
    void setBusy(bool busy);
    bool isBusy() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* body_;
    QStackedLayout* stack_;
};

// "پرداخت": the coupon row, the amount payable, the wallet row and the gateway row. Each part is
// rebuilt on the statuses that change it; the payment outcome is the flow's.
class PaymentSheetContent : public QWidget {
    Q_OBJECT
public:
    explicit PaymentSheetContent(std::shared_ptr<PaymentFlow> flow, QWidget* parent = nullptr);

    AppTextField* couponField() const { return couponField_; }
    BusyButton* confirmCouponButton() const { return confirmCoupon_; }
    QAbstractButton* removeCouponButton() const { return removeCoupon_; }
    TextLabel* priceLabel() const { return price_; }
    StruckTextLabel* fullPriceLabel() const { return fullPrice_; }
    PaymentOptionRow* walletRow() const { return walletRow_; }
    TextLabel* insufficientLabel() const { return insufficient_; }
    TextLabel* balanceLabel() const { return balance_; }
    PaymentOptionRow* gatewayRow() const { return gatewayRow_; }

private:
    QWidget* buildCouponRow();
    QWidget* buildAmountRow();
    void buildWalletRow();
    void buildGatewayRow();
    void listenToStates();
    void showPrice();
    void showGatewayRow();
    void showWalletTexts();
    void showPayRowsEnabled();
    void showCouponRow(const PaymentState& state);
    void announceCoupon(const PaymentState& state);
    void confirmCoupon();
    void removeCoupon();
    QWidget* messageContext();

    std::shared_ptr<PaymentFlow> flow_;
    QStackedLayout* couponStack_ = nullptr;
    AppTextField* couponField_ = nullptr;
    BusyButton* confirmCoupon_ = nullptr;
    QAbstractButton* removeCoupon_ = nullptr;
    StruckTextLabel* fullPrice_ = nullptr;
    TextLabel* price_ = nullptr;
    PaymentOptionRow* walletRow_ = nullptr;
    TextLabel* insufficient_ = nullptr;
    TextLabel* balance_ = nullptr;
    PaymentOptionRow* gatewayRow_ = nullptr;
};

} // namespace zendor::store
