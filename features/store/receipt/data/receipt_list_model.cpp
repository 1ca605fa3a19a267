/*
 * Converts receipt rows from their API form to domain entities, field by field, with the pay type
 * and price translated on the way.
 */
#include "features/store/receipt/data/receipt_list_model.h"

#include "core/utils/money.h"

namespace zendor::store {

ReceiptListDataEntity ReceiptListData::toEntity() const
{
    ReceiptListDataEntity entity;
    entity.customer = customer;
    entity.order = order;
    entity.paidTime = paidTime;
    entity.payType = paymentTypeFromWireName(payType);
    entity.isPaid = isPaid;
    entity.refId = refId;
    // A row without a price leaves the entity's price at its default.
    if (price)
        entity.price = tomanFromApiAmount(*price);
    entity.description = description;
    entity.transactionType = transactionType;
    entity.adminPayType = adminPayType;
    return entity;
}

ReceiptListModel ReceiptListModel::fromDataList(const Json& list)
{
    // Wraps a bare list so that fromJson can read it: [a, b] becomes {"data": [a, b]}.
    return fromJson(Json{{"data", list}});
}

ReceiptListEntity ReceiptListModel::toEntity() const
{
    ReceiptListEntity entity;
    // Missing data stays missing, while an empty list becomes an empty list.
    if (data) {
        entity.data.emplace();
        for (const ReceiptListData& row : *data)
            entity.data->push_back(row.toEntity());
    }
    return entity;
}

} // namespace zendor::store
