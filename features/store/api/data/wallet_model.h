/*
 * Describes the wallet and the gift wallet in the form used for JSON, with the key of each field.
 * Each field is optional, so a missing value can be told from 0 or false.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/store/api/domain/wallet_entity.h"

#include <QString>

#include <optional>

namespace zendor::store {

// The wallet as the server sends it and as "walletInfo" keeps it: thousands of toman.
struct WalletModel {
    // A double, since a balance need not be a whole number of thousands.
    std::optional<double> walletBalance;
    // Cleared by saveWalletInfo before the wallet is stored on the device.
    std::optional<QString> userCardNumber;
    std::optional<bool> withdrawalRequest;
    // These keys are also in the stored copy; a renamed key would no longer match it.
    ZENDOR_RECORD(WalletModel, walletBalance, userCardNumber, withdrawalRequest)
    ZENDOR_JSON_KEYS(WalletModel, (walletBalance, "wallet_balance"), (userCardNumber, "user_card_number"),
                     (withdrawalRequest, "withdrawal_request"))

    static WalletModel fromEntity(const WalletEntity& entity);
    WalletEntity toEntity() const;
};

struct GiftWalletModel {
    std::optional<double> walletBalance;
    std::optional<double> giftCodeAmount;
    ZENDOR_RECORD(GiftWalletModel, walletBalance, giftCodeAmount)
    ZENDOR_JSON_KEYS(GiftWalletModel, (walletBalance, "wallet_balance"), (giftCodeAmount, "gift_code_amount"))

    GiftWalletEntity toEntity() const;
};

} // namespace zendor::store
