#pragma once

#include "core/base/service_locator.h"
#include "features/store/receipt/data/receipt_remote_data_source.h"

namespace zendor::store {

class ReceiptRemoteDataSourceImpl final : public ReceiptRemoteDataSource {
public:
    static constexpr const char* receiptPath = "financial/receipt";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit ReceiptRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<ReceiptListModel>> getReceipts(int page) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::store
