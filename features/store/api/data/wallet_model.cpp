/*
 * Converts wallets between the server's thousands of toman and the whole toman of the domain
 * entities: a balance of 12.5 here is 12500 there.
 */
#include "features/store/api/data/wallet_model.h"

#include "core/utils/money.h"

namespace zendor::store {
WalletModel WalletModel::fromEntity(const WalletEntity& entity)
{
    WalletModel model;
    // A missing balance stays missing and does not turn into 0.
    if (entity.walletBalance)
        model.walletBalance = apiAmountFromToman(*entity.walletBalance);
    model.userCardNumber = entity.userCardNumber;
    model.withdrawalRequest = entity.withdrawalRequest;
    return model;
}

WalletEntity WalletModel::toEntity() const
{
    return {tomanFromApiAmount(walletBalance), userCardNumber, withdrawalRequest};
}

GiftWalletEntity GiftWalletModel::toEntity() const
{
    return {tomanFromApiAmount(walletBalance), tomanFromApiAmount(giftCodeAmount)};
}

} // namespace zendor::store
