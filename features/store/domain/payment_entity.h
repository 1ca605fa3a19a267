#pragma once

#include <QString>

#include <QtGlobal>
#include <optional>

namespace zendor::store {

// What a payment or wallet-charge answer hands on. A plain record: states compare the
// result holding it by identity.
struct PaymentEntity {
    // Whole toman.
    std::optional<qint64> walletBalance;
    std::optional<QString> redirectUrl;
};

} // namespace zendor::store
