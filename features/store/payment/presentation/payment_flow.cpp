/*
 * Takes one opening of the payment sheet from a press to its result. pay() tests the
 * preconditions, runs the request through the controller and hands the stored outcome to
 * applyOutcome. That sorts it into a failure, a finished wallet payment, a redirect to the gateway
 * or an incomplete answer. Code that runs on after the sheet has closed holds a shared pointer to
 * the flow and reaches widgets through pointers it tests first.
 */
#include "features/store/payment/presentation/payment_flow.h"

#include "core/base/detached_task.h"
#include "core/widget/app_bottom_sheet.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/presentation/wallet_charge_sheet.h"
#include "features/store/payment/presentation/payment_amounts.h"
#include "features/store/presentation/payment_gateway.h"
#include "features/store/presentation/store_texts.h"
#include "features/store/store_log.h"
#include "features/store/wallet/presentation/wallet_controller.h"

namespace zendor::store {
namespace {

const QString kPurchasedMessage = QStringLiteral("خرید با موفقیت انجام شد");

} // namespace

// window_ is taken from sheet_, not from the parameter, which has been moved from by then; this
// relies on sheet_ being declared first. The window is remembered now because the opener may be
// gone when an answer comes.
PaymentFlow::PaymentFlow(PaymentSheet sheet, std::shared_ptr<PaymentController> controller,
                         std::shared_ptr<AppPreferences> preferences, std::shared_ptr<AppUtil> appUtil)
    : sheet_(std::move(sheet)),
      controller_(std::move(controller)),
      preferences_(std::move(preferences)),
      appUtil_(std::move(appUtil)),
      window_(sheet_.context ? sheet_.context->window() : nullptr)
{
}

PaymentFlow::~PaymentFlow()
{
    // The controller is closed first, so onEnded runs when this flow can start no more requests.
    controller_->close();
    if (sheet_.onEnded)
        sheet_.onEnded();
}

void PaymentFlow::showIn(BottomSheetRoute* route)
{
    route_ = route;
}

qint64 PaymentFlow::payableAmount() const
{
    // Computed afresh on each call, so an accepted or removed coupon counts at once.
    return payment_amounts::payable(sheet_.amount, controller_->state().checkCouponEntity);
}

bool PaymentFlow::offersGateway() const
{
    return payment_amounts::offersGateway(sheet_.amount, controller_->state().checkCouponEntity);
}

bool PaymentFlow::hasEnoughWalletBalance() const
{
    return payment_amounts::hasEnoughWalletBalance(*preferences_, payableAmount());
}

GuardedTask<> PaymentFlow::pay(PaymentType type)
{
    // canPay() also covers the dereference of sheet_.id below. A press during a running payment is
    // dropped without a message.
    if (!canPay() || controller_->runningPayment())
        co_return;
    // Compared with the price after the coupon: a balance of 40000 covers an amount of 50000 once
    // a coupon has brought it down to 30000.
    if (type == PaymentType::wallet && !hasEnoughWalletBalance()) {
        closeSheet();
        showWalletChargeSheet({sheet_.context, sheet_.locator, sheet_.clock});
        co_return;
    }
    // Kept until the outcome is applied, whatever happens to the sheet meanwhile.
    const std::shared_ptr<PaymentFlow> self = shared_from_this();
    // The typed code goes along even when it was never checked; a code the sheet came with takes
    // precedence.
    auto request = controller_->payPurchase(sheet_.buyItemType, sheet_.categoryId,
                                            payment_amounts::couponCodeForPayment(sheet_.couponCode, couponText_),
                                            *sheet_.id, type);
    co_await std::move(request);
    if (const std::optional<PaymentState>& outcome = controller_->lastPaymentOutcome())
        applyOutcome(*outcome, type);
}

GuardedTask<> PaymentFlow::checkCoupon()
{
    if (!canPay() || couponText_.trimmed().isEmpty())
        co_return;
    // No outcome is read here: the sheet learns the result from the controller's states.
    auto request = controller_->checkItemCoupon(sheet_.buyItemType, couponText_, *sheet_.id);
    co_await std::move(request);
}

void PaymentFlow::applyOutcome(const PaymentState& outcome, PaymentType type)
{
    // Tested before the result is looked at, because a failed outcome can still hold the result of
    // an earlier payment.
    if (outcome.status == paymentStatusesOf(type).failed) {
        const AppExceptionPtr error = outcome.error ? outcome.error->error() : nullptr;
        // A failure without a text of its own (a time-out, an unreadable answer) leaves the
        // payment's fate open: treated as an incomplete answer.
        if (!error || !AppUtil::failureMessage(*error)) {
            startDetached(reportIncompleteAnswer());
            return;
        }
        if (QWidget* context = messageContext())
            appUtil_->showFailureMessage(context, error);
        return;
    }
    const PaymentEntity* answer = outcome.paymentResult ? &outcome.paymentResult->data() : nullptr;
    if (type == PaymentType::wallet) {
        // A wallet payment has to bring the new balance, even when the rest of the answer is
        // there.
        if (!answer || !answer->walletBalance) {
            startDetached(reportIncompleteAnswer());
            return;
        }
        finishWalletPayment(*answer->walletBalance);
        return;
    }
    // Likewise, a gateway payment cannot go on without an address to open.
    if (!answer || !answer->redirectUrl) {
        startDetached(reportIncompleteAnswer());
        return;
    }
    closeSheet();
    // A gateway answer may carry the balance too; the purchase itself ends at the gateway.
    if (answer->walletBalance)
        updateWalletInfoBalance(*preferences_, *answer->walletBalance, session_);
    startDetached(openPaymentGateway(messageContext(), *answer->redirectUrl, appUtil_));
}

void PaymentFlow::finishWalletPayment(qint64 balanceToman)
{
    // The balance is stored before onWalletPaid runs, so the callback already finds the new one.
    closeSheet();
    updateWalletInfoBalance(*preferences_, balanceToman, session_);
    // The callback belongs to the opener and is skipped once that is gone; a message in the
    // remaining window takes its place.
    if (sheet_.context) {
        if (sheet_.onWalletPaid)
            sheet_.onWalletPaid();
        return;
    }
    qCInfo(lcStore) << "a wallet payment ended after its opener closed";
    if (window_)
        appUtil_->showSnackBar(window_, kPurchasedMessage);
}

// The answer lacks what its way of paying needs: say so and read the balance again, since
// the server may have taken the money all the same.
GuardedTask<> PaymentFlow::reportIncompleteAnswer()
{
    // Callers start this detached and do not wait, so without its own reference the flow could be
    // destroyed during the read and the signal sent from a dead object.
    const std::shared_ptr<PaymentFlow> self = shared_from_this();
    qCWarning(lcStore) << "a payment answer lacks what its way of paying needs";
    if (QWidget* context = messageContext())
        appUtil_->showSnackBar(context, store_texts::incompleteAnswer);
    const std::shared_ptr<WalletController> wallet = sheet_.locator->get<WalletController>();
    auto reread = wallet->getWalletBalance();
    co_await std::move(reread);
    // Closed only after the read has been awaited, as this function obtained the controller just
    // for that.
    wallet->close();
    emit walletBalanceChanged();
}

void PaymentFlow::closeSheet()
{
    // route_ is a QPointer and turns null when the route is destroyed, so closing twice or after
    // the user's own dismissal is harmless.
    if (route_)
        route_->close();
}

QWidget* PaymentFlow::messageContext() const
{
    if (sheet_.context)
        return sheet_.context;
    return window_;
}

} // namespace zendor::store

#include "moc_payment_flow.cpp"
