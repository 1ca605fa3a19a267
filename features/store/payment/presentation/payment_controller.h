#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/store/payment/domain/check_coupon_use_case.h"
#include "features/store/payment/domain/payment_use_case.h"
#include "features/store/payment/presentation/payment_state.h"

#include <QString>

#include <optional>

namespace zendor::store {

// One per payment sheet. A payment is ignored while one of either kind runs, a coupon check
// while one runs; the guards follow the running requests, not the status, which a request of
// the other kind may replace meanwhile.
class PaymentController : public Controller<PaymentState> {
    Q_OBJECT
public:
    PaymentController(PaymentUseCase& pay, CheckCouponUseCase& checkCoupon);

    // Persian digits in the code become Latin.
    GuardedTask<void> payPurchase(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                  std::optional<QString> couponCode, qint64 id, PaymentType paymentType);
    GuardedTask<void> checkItemCoupon(BuyItemType buyItemType, QString couponCode, qint64 itemId);
    void removeItemCoupon();

    // The way of paying whose request runs, if any.
    std::optional<PaymentType> runningPayment() const { return runningPayment_; }
    bool isCheckingCoupon() const { return checkingCoupon_; }
    // The state the last finished payment emitted: the flow that started it reads its outcome
    // here, whatever the status has become since.
    const std::optional<PaymentState>& lastPaymentOutcome() const { return lastPaymentOutcome_; }

private:
    PaymentUseCase& pay_;
    CheckCouponUseCase& checkCoupon_;
    std::optional<PaymentType> runningPayment_;
    bool checkingCoupon_ = false;
    std::optional<PaymentState> lastPaymentOutcome_;
};

} // namespace zendor::store
