#pragma once

#include "core/storage/app_preferences.h"
#include "features/store/payment/domain/check_coupon_entity.h"

#include <QString>

#include <QtGlobal>
#include <optional>

// The payment sheet's arithmetic, in whole toman.
namespace zendor::store::payment_amounts {

// Below this the gateway is not offered.
inline constexpr qint64 kGatewayMinimumToman = 1000;

// The accepted coupon's price when it has one, else the sheet's amount (none: 0).
qint64 payable(std::optional<qint64> amount, const std::optional<CheckCouponEntity>& coupon);
// The full amount and the coupon's price, when there is one, both reach the minimum.
bool offersGateway(std::optional<qint64> amount, const std::optional<CheckCouponEntity>& coupon);
// The stored balance (none: 0) covers the payable amount.
bool hasEnoughWalletBalance(AppPreferences& preferences, qint64 payableToman);
// The sheet's own code when it has one, else the typed text as typed unless it is blank.
std::optional<QString> couponCodeForPayment(const std::optional<QString>& sheetCode, const QString& typed);

} // namespace zendor::store::payment_amounts
