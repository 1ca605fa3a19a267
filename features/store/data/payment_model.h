#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/store/domain/payment_entity.h"

#include <QString>

#include <optional>

namespace zendor::store {

// The data of a payment answer and of the wallet-charge answer; amounts in thousands of toman.
struct PaymentModel {
    std::optional<QString> redirectUrl;
    std::optional<qint64> receiptId;
    std::optional<double> walletBalance;
    ZENDOR_RECORD(PaymentModel, redirectUrl, receiptId, walletBalance)
    ZENDOR_JSON_KEYS(PaymentModel, (redirectUrl, "redirect_url"), (receiptId, "receipt_id"),
                     (walletBalance, "wallet_balance"))

    // The receipt id is not handed on.
    PaymentEntity toEntity() const;
};

} // namespace zendor::store
