/*
 * Binds the receipt data source to an ApiClient and to the path that the page requests go to.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/store/receipt/data/receipt_remote_data_source.h"

namespace zendor::store {

class ReceiptRemoteDataSourceImpl final : public ReceiptRemoteDataSource {
public:
    static constexpr const char* receiptPath = "financial/receipt";
    explicit ReceiptRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<ReceiptListModel>> getReceipts(int page) override;

private:
    // Shared ownership keeps the client alive for as long as this data source exists.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::store
