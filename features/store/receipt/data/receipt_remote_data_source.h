/*
 * Declares the network side of the receipt list, which the repository calls without knowing how
 * the request is sent.
 */
#pragma once

#include "core/network/base_response.h"
#include "features/store/receipt/data/receipt_list_model.h"

#include <QCoro/QCoroTask>

namespace zendor::store {

class ReceiptRemoteDataSource {
public:
    virtual ~ReceiptRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<ReceiptListModel>> getReceipts(int page) = 0;
};

} // namespace zendor::store
