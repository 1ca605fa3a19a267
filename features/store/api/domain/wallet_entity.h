#pragma once

#include <QString>

#include <QtGlobal>
#include <optional>

namespace zendor::store {

// Amounts in whole toman. Plain records: states compare the result holding them by identity.
struct WalletEntity {
    std::optional<qint64> walletBalance;
    std::optional<QString> userCardNumber;
    std::optional<bool> withdrawalRequest;
};

struct GiftWalletEntity {
    std::optional<qint64> walletBalance;
    std::optional<qint64> giftCodeAmount;
};

} // namespace zendor::store
