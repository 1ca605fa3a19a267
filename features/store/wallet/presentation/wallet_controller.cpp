/*
 * Runs the balance, charge and gift requests through one shared path, request(), and reports each
 * as loading and then response or error, tagged with its type. The set running_ holds the types in
 * flight and is what turns a repeated call away. Only the balance request stores its answer here;
 * the other two leave theirs to the listeners.
 */
#include "features/store/wallet/presentation/wallet_controller.h"

#include "core/app/controller_request.h"
#include "core/utils/digits.h"
#include "features/store/api/data/wallet_info.h"

namespace zendor::store {

// States without a request type, such as initial and walletBalanceChanged, fall to the first
// lambda and give none.
std::optional<WalletStateRequestType> requestTypeOf(const WalletState& state)
{
    return state.matchOr(
        []() -> std::optional<WalletStateRequestType> { return std::nullopt; },
        model::on<wallet_state::loading>([](WalletStateRequestType type) { return std::optional(type); }),
        model::on<wallet_state::onResponse>(
            [](const WalletResponse&, WalletStateRequestType type) { return std::optional(type); }),
        model::on<wallet_state::onError>(
            [](const DataFailed&, WalletStateRequestType type) { return std::optional(type); }));
}

WalletController::WalletController(GetWalletBalanceUseCase& getBalance, ChargeWalletUseCase& charge,
                                   GiftChargeWalletUseCase& giftCharge, AppPreferences& preferences)
    : Controller(wallet_state::initial{}),
      getBalance_(getBalance),
      charge_(charge),
      giftCharge_(giftCharge),
      preferences_(preferences)
{
}

// A plain function rather than a coroutine, so the type is marked as running during the call
// itself and a second call right after already finds it busy.
template <class Call, class OnSuccess>
GuardedTask<void> WalletController::request(WalletStateRequestType type, Call call, OnSuccess onSuccess)
{
    // Read before the insert; afterwards even the first request would look busy.
    const bool busy = isRunning(type);
    if (!busy)
        running_.insert(type);
    return controllerRequest(
        *this, busy, WalletState(wallet_state::loading{type}), std::move(call),
        [this, type, onSuccess = std::move(onSuccess)](const auto& answer) {
            // Released before onSuccess and before the response state is returned, so a listener
            // may start the same type again.
            running_.erase(type);
            onSuccess(answer);
            return WalletState(wallet_state::onResponse{WalletResponse(answer), type});
        },
        [this, type](const DataFailed& failure) {
            // A failure must release the type too, or it would stay blocked for good.
            running_.erase(type);
            return WalletState(wallet_state::onError{failure, type});
        });
}

GuardedTask<void> WalletController::getWalletBalance()
{
    // The session is captured at the call, not at the answer, so the save is tied to the account
    // that asked.
    return request(
        WalletStateRequestType::balance, [this] { return getBalance_.call(); },
        [this, session = AccountSession::current()](const WalletResponse::Balance& answer) {
            if (answer.data())
                saveWalletInfo(preferences_, WalletModel::fromEntity(*answer.data()), session);
        });
}

GuardedTask<void> WalletController::chargeWallet(qint64 amountToman)
{
    return request(
        WalletStateRequestType::charge, [this, amountToman] { return charge_.call(ChargeWalletParams{amountToman}); },
        [](const WalletResponse::Charge&) {});
}

GuardedTask<void> WalletController::redeemGiftCode(QString code)
{
    // The lambda owns the converted code, so it does not depend on this function's parameter.
    return request(
        WalletStateRequestType::gift,
        [this, code = toLatinDigits(code)] { return giftCharge_.call(GiftChargeWalletParams{code}); },
        [](const WalletResponse::Gift&) {});
}

void WalletController::notifyBalanceChanged()
{
    // Carries no balance, so the caller must store the new one first.
    emitState(wallet_state::walletBalanceChanged{});
}

} // namespace zendor::store

#include "moc_wallet_controller.cpp"
