#include "features/store/api/data/wallet_model.h"

#include "core/utils/money.h"

namespace zendor::store {
namespace {

std::optional<qint64> toman(const std::optional<double>& apiAmount)
{
    if (!apiAmount)
        return std::nullopt;
    return tomanFromApiAmount(*apiAmount);
}

} // namespace

WalletModel WalletModel::fromEntity(const WalletEntity& entity)
{
    WalletModel model;
    if (entity.walletBalance)
        model.walletBalance = apiAmountFromToman(*entity.walletBalance);
    model.userCardNumber = entity.userCardNumber;
    model.withdrawalRequest = entity.withdrawalRequest;
    return model;
}

WalletEntity WalletModel::toEntity() const
{
    return {toman(walletBalance), userCardNumber, withdrawalRequest};
}

GiftWalletEntity GiftWalletModel::toEntity() const
{
    return {toman(walletBalance), toman(giftCodeAmount)};
}

} // namespace zendor::store
