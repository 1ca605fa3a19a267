/*
 * Runs the payments and coupon checks of one sheet and publishes their progress as states. Each
 * request claims its guard, builds its parameters and hands controllerRequest a loading state, the
 * call and a handler for either result. The handlers release the guard and build on the state
 * current at that moment, so changes made by the other kind of request meanwhile are kept.
 */
#include "features/store/payment/presentation/payment_controller.h"

#include "core/app/controller_request.h"
#include "core/utils/digits.h"

namespace zendor::store {

using model::change;

// The one place that ties a way of paying to its statuses; PaymentFlow uses it too, to recognise a
// failed outcome. Every type but wallet gets the gateway's statuses.
PaymentStatuses paymentStatusesOf(PaymentType type)
{
    if (type == PaymentType::wallet)
        return {PaymentStateStatus::payWalletLoading, PaymentStateStatus::payWalletLoaded,
                PaymentStateStatus::payWalletFailed};
    return {PaymentStateStatus::payWebGateLoading, PaymentStateStatus::payWebGateLoaded,
            PaymentStateStatus::payWebGateFailed};
}

PaymentController::PaymentController(PaymentUseCase& pay, CheckCouponUseCase& checkCoupon)
    : Controller(PaymentState{}), pay_(pay), checkCoupon_(checkCoupon)
{
}

GuardedTask<void> PaymentController::payPurchase(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                                 std::optional<QString> couponCode, qint64 id, PaymentType paymentType)
{
    // Read before the guard is claimed, since afterwards it would be true for the first call as
    // well. A call that finds the guard taken leaves it alone, so it still names the payment that
    // runs.
    const bool busy = runningPayment_.has_value();
    if (!busy)
        runningPayment_ = paymentType;
    const PaymentStatuses statuses = paymentStatusesOf(paymentType);
    const PaymentParams params{id, buyItemType, paymentType, categoryId, toLatinDigits(couponCode)};
    // Both handlers must end through this, or the guard would stay set and block later payments.
    // It is released before the handler returns its state, so a listener to that state finds no
    // running payment.
    const auto finish = [this](PaymentState outcome) {
        runningPayment_.reset();
        lastPaymentOutcome_ = outcome;
        return outcome;
    };
    return controllerRequest(
        *this, busy, state().withChanges(change(&PaymentState::status, statuses.loading)),
        [this, params] { return pay_.call(params); },
        [this, statuses, finish](const DataSuccess<BaseResponse<PaymentEntity>>& answer) {
            // An answer without data gives an empty result, which also replaces that of an earlier
            // payment.
            std::optional<PaymentResult> result;
            if (answer.data().data)
                result.emplace(*answer.data().data);
            return finish(state().withChanges(change(&PaymentState::status, statuses.loaded),
                                              change(&PaymentState::paymentResult, std::move(result))));
        },
        [this, statuses, finish](const DataFailed& failure) {
            // Only status and error change, so a result from an earlier payment may still be in
            // the state; readers have to look at the status first.
            return finish(state().withChanges(change(&PaymentState::status, statuses.failed),
                                              change(&PaymentState::error, std::optional(failure))));
        });
}

GuardedTask<void> PaymentController::checkItemCoupon(BuyItemType buyItemType, QString couponCode, qint64 itemId)
{
    // Same order as for payments: read the guard, then claim it.
    const bool busy = checkingCoupon_;
    checkingCoupon_ = true;
    const CheckCouponParams params{toLatinDigits(couponCode), buyItemType, itemId};
    return controllerRequest(
        *this, busy, state().withChanges(change(&PaymentState::status, PaymentStateStatus::checkCouponCodeLoading)),
        [this, params] { return checkCoupon_.call(params); },
        [this](const DataSuccess<BaseResponse<CheckCouponEntity>>& answer) {
            checkingCoupon_ = false;
            // An answer without data clears the coupon held so far.
            return state().withChanges(change(&PaymentState::status, PaymentStateStatus::checkCouponCodeLoaded),
                                       change(&PaymentState::checkCouponEntity, answer.data().data));
        },
        [this](const DataFailed& failure) {
            checkingCoupon_ = false;
            return state().withChanges(change(&PaymentState::status, PaymentStateStatus::checkCouponCodeFailed),
                                       change(&PaymentState::error, std::optional(failure)));
        });
}

void PaymentController::removeItemCoupon()
{
    // Passing through initial makes deleteCouponCode a change of status even when the coupon is
    // removed twice in a row. No request is sent.
    emitState(state().withChanges(change(&PaymentState::status, PaymentStateStatus::initial)));
    emitState(state().withChanges(change(&PaymentState::status, PaymentStateStatus::deleteCouponCode),
                                  change(&PaymentState::checkCouponEntity, std::optional<CheckCouponEntity>())));
}

} // namespace zendor::store

#include "moc_payment_controller.cpp"
