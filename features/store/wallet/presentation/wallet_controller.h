#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/storage/app_preferences.h"
#include "features/store/wallet/domain/charge_wallet_use_case.h"
#include "features/store/wallet/domain/get_wallet_balance_use_case.h"
#include "features/store/wallet/domain/gift_charge_wallet_use_case.h"
#include "features/store/wallet/presentation/wallet_state.h"

#include <set>

namespace zendor::store {

// The wallet's three requests. A request of a type already running is ignored, so a
// double tap never charges or redeems twice; requests of different types run side by side.
class WalletController : public Controller<WalletState> {
    Q_OBJECT
public:
    WalletController(GetWalletBalanceUseCase& getBalance, ChargeWalletUseCase& charge,
                     GiftChargeWalletUseCase& giftCharge, AppPreferences& preferences);

    // Stores the answered wallet in "walletInfo"; an answer without data, or a failure, keeps it.
    GuardedTask<void> getWalletBalance();
    GuardedTask<void> chargeWallet(qint64 amountToman);
    // Persian digits become Latin; nothing else is changed.
    GuardedTask<void> redeemGiftCode(QString code);
    void notifyBalanceChanged();

    bool isRunning(WalletStateRequestType type) const { return running_.contains(type); }

private:
    template <class Call, class OnSuccess>
    GuardedTask<void> request(WalletStateRequestType type, Call call, OnSuccess onSuccess);

    GetWalletBalanceUseCase& getBalance_;
    ChargeWalletUseCase& charge_;
    GiftChargeWalletUseCase& giftCharge_;
    AppPreferences& preferences_;
    std::set<WalletStateRequestType> running_;
};

} // namespace zendor::store
