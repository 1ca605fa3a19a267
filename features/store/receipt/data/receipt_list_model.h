/*
 * Holds the wire form of the receipt list, between the JSON answer and the domain entities.
 * fromDataList reads the transactions, and toEntity hands them on as a ReceiptListEntity. The key
 * lists tie each member to its snake_case name in the JSON.
 */
#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/store/receipt/domain/receipt_entity.h"

#include <QString>

#include <optional>

namespace zendor::store {

// One transaction as the server sends it; the price in thousands of toman.
struct ReceiptListData {
    // Each field is optional, so a value the server leaves out stays distinct from 0, false or an
    // empty text.
    std::optional<qint64> customer;
    std::optional<qint64> order;
    std::optional<QString> paidTime;
    std::optional<QString> payType;
    std::optional<bool> isPaid;
    std::optional<qint64> refId;
    // Fractional because it counts thousands: 12.5 here means 12500 toman, while the entity holds
    // whole toman in a qint64.
    std::optional<double> price;
    std::optional<QString> description;
    std::optional<QString> transactionType;
    std::optional<QString> adminPayType;
    // A new field has to be added to this list and to the key list below, or it stays out of the
    // record or the JSON mapping.
    ZENDOR_RECORD(ReceiptListData, customer, order, paidTime, payType, isPaid, refId, price, description,
                  transactionType, adminPayType)
    ZENDOR_JSON_KEYS(ReceiptListData, (customer, "customer"), (order, "order"), (paidTime, "paid_time"),
                     (payType, "pay_type"), (isPaid, "is_paid"), (refId, "ref_id"), (price, "price"),
                     (description, "description"), (transactionType, "transaction_type"),
                     (adminPayType, "admin_pay_type"))

    ReceiptListDataEntity toEntity() const;
};

struct ReceiptListModel {
    std::optional<model::ImmutableList<ReceiptListData>> data;
    ZENDOR_RECORD(ReceiptListModel, data)
    ZENDOR_JSON_KEYS(ReceiptListModel, (data, "data"))

    // The answer's data is a bare list of transactions.
    static ReceiptListModel fromDataList(const Json& list);
    ReceiptListEntity toEntity() const;
};

} // namespace zendor::store
