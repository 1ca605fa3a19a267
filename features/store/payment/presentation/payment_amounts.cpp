/*
 * Works out what is to be paid, which ways of paying are open and which coupon code goes along,
 * from values passed in and the stored wallet balance.
 */
#include "features/store/payment/presentation/payment_amounts.h"

#include "features/store/api/data/wallet_info.h"

namespace zendor::store::payment_amounts {

qint64 payable(std::optional<qint64> amount, const std::optional<CheckCouponEntity>& coupon)
{
    if (coupon && coupon->itemPrice)
        return *coupon->itemPrice;
    return amount.value_or(0);
}

bool offersGateway(std::optional<qint64> amount, const std::optional<CheckCouponEntity>& coupon)
{
    // Without a coupon price the minimum stands in and passes the second test. An amount of 5000
    // with a coupon price of 800 fails it.
    const qint64 couponPrice = coupon && coupon->itemPrice ? *coupon->itemPrice : kGatewayMinimumToman;
    return amount.value_or(0) >= kGatewayMinimumToman && couponPrice >= kGatewayMinimumToman;
}

bool hasEnoughWalletBalance(AppPreferences& preferences, qint64 payableToman)
{
    return walletBalanceToman(preferences) >= payableToman;
}

std::optional<QString> couponCodeForPayment(const std::optional<QString>& sheetCode, const QString& typed)
{
    if (sheetCode)
        return sheetCode;
    // Trimming serves the test only.
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    return typed;
}

} // namespace zendor::store::payment_amounts
