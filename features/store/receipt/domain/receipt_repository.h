/*
 * Defines what the domain needs from a receipt source: one page of transactions in its envelope,
 * delivered by an asynchronous task that reports failure by throwing.
 */
#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/store/receipt/domain/receipt_entity.h"

#include <QCoro/QCoroTask>

namespace zendor::store {

// Throws DataFailed, with NoInternetException when offline.
class ReceiptRepository {
public:
    virtual ~ReceiptRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<ReceiptListEntity>>> getReceipts(int page) = 0;
};

} // namespace zendor::store
