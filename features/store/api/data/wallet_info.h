#pragma once

#include "core/storage/app_preferences.h"
#include "features/store/api/data/wallet_model.h"

#include <QString>

#include <optional>

// The device's copy of the wallet under "walletInfo", for every feature that shows or
// compares the balance. It keeps the server's unit (thousands of toman) and never the card
// number; callers work in whole toman.
namespace zendor::store {

// None writes the JSON literal null. Written for the account of `session`: nothing once it has
// logged out.
void saveWalletInfo(AppPreferences& preferences, const std::optional<WalletModel>& wallet,
                    AccountSession::Stamp session);
// None for an absent key, a stored null or a text that is not a wallet.
std::optional<WalletModel> getWalletInfo(AppPreferences& preferences);
// Replaces the stored balance; with nothing stored it stores a wallet with that balance.
void updateWalletInfoBalance(AppPreferences& preferences, qint64 balanceToman, AccountSession::Stamp session);
// 0 without a stored balance.
qint64 walletBalanceToman(AppPreferences& preferences);
// "#,##0" of walletBalanceToman; callers add " تومان".
QString formatWalletBalance(AppPreferences& preferences);

} // namespace zendor::store
