#pragma once

#include "features/store/domain/payment_type.h"

#include <QString>

#include <QtGlobal>
#include <optional>
#include <vector>

namespace zendor::store {

// One transaction; the price in whole toman.
struct ReceiptListDataEntity {
    std::optional<qint64> customer;
    std::optional<qint64> order;
    std::optional<QString> paidTime;
    std::optional<PaymentType> payType;
    std::optional<bool> isPaid;
    std::optional<qint64> refId;
    std::optional<qint64> price;
    std::optional<QString> description;
    std::optional<QString> transactionType;
    std::optional<QString> adminPayType;

    // A credit to the wallet; anything else is shown as a debit.
    bool isCredit() const { return transactionType == QStringLiteral("increase"); }
};

struct ReceiptListEntity {
    std::optional<std::vector<ReceiptListDataEntity>> data;
};

} // namespace zendor::store
