/*
 * Connects the domain's receipt repository to the remote data source, so that callers see entities
 * and not wire models.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/store/receipt/data/receipt_remote_data_source.h"
#include "features/store/receipt/domain/receipt_repository.h"

namespace zendor::store {

class ReceiptRepositoryImpl final : public ReceiptRepository {
public:
    ReceiptRepositoryImpl(NetworkInfo& networkInfo, ReceiptRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<ReceiptListEntity>>> getReceipts(int page) override;

private:
    // Both references are borrowed: their owners must keep them alive longer than this repository.
    NetworkInfo& networkInfo_;
    ReceiptRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::store
