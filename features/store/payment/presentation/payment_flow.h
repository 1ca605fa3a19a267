#pragma once

#include "core/base/guarded_task.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/store/api/presentation/payment_sheet.h"
#include "features/store/payment/presentation/payment_controller.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace zendor {
class BottomSheetRoute;
} // namespace zendor

namespace zendor::store {

// One opening of the payment sheet: its parameters, its controller, the coupon field's text and
// the payments it started. A payment and its outcome belong here, not to the sheet, so an answer
// that comes after the sheet closed is still applied: the balance stored, the callback run while
// the opener lives, the gateway opened, the failure shown. The controller is closed when the
// flow ends, that is once the sheet has been let go and no payment runs.
class PaymentFlow : public QObject, public std::enable_shared_from_this<PaymentFlow> {
    Q_OBJECT
public:
    PaymentFlow(PaymentSheet sheet, std::shared_ptr<PaymentController> controller,
                std::shared_ptr<AppPreferences> preferences, std::shared_ptr<AppUtil> appUtil);
    ~PaymentFlow() override;

    const PaymentSheet& sheet() const { return sheet_; }
    PaymentController& controller() const { return *controller_; }
    AppPreferences& preferences() const { return *preferences_; }
    AppUtil& appUtil() const { return *appUtil_; }

    void showIn(BottomSheetRoute* route);
    // The coupon field's text buffer.
    const QString& couponText() const { return couponText_; }
    void setCouponText(const QString& text) { couponText_ = text; }

    qint64 payableAmount() const;
    bool offersGateway() const;
    bool hasEnoughWalletBalance() const;
    // Paying needs the sheet's id.
    bool canPay() const { return sheet_.id.has_value(); }

    // A wallet payment the balance does not cover closes the sheet and opens the charge sheet.
    GuardedTask<> pay(PaymentType type);
    GuardedTask<> checkCoupon();

signals:
    // The stored balance was read again.
    void walletBalanceChanged();

private:
    void applyOutcome(const PaymentState& outcome, PaymentType type);
    void finishWalletPayment(qint64 balanceToman);
    GuardedTask<> reportIncompleteAnswer();
    void closeSheet();
    // The opener while it lives, else its window; null when both are gone.
    QWidget* messageContext() const;

    PaymentSheet sheet_;
    std::shared_ptr<PaymentController> controller_;
    std::shared_ptr<AppPreferences> preferences_;
    // The account the payment is made for: a balance that comes after its logout is not kept.
    const AccountSession::Stamp session_ = AccountSession::current();
    std::shared_ptr<AppUtil> appUtil_;
    QPointer<QWidget> window_;
    QPointer<BottomSheetRoute> route_;
    QString couponText_;
};

} // namespace zendor::store
