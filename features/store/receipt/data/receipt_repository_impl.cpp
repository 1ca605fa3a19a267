/*
 * Runs the receipt request through remoteCall, together with the network check, and turns the
 * decoded models into domain entities.
 */
#include "features/store/receipt/data/receipt_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::store {

ReceiptRepositoryImpl::ReceiptRepositoryImpl(NetworkInfo& networkInfo, ReceiptRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<ReceiptListEntity>>> ReceiptRepositoryImpl::getReceipts(int page)
{
    // The first lambda captures page by value but the repository by this, so the repository must
    // outlive the running task. The second maps only the envelope's content.
    return remoteCall(
        networkInfo_, [this, page] { return remoteDataSource_.getReceipts(page); },
        [](const BaseResponse<ReceiptListModel>& answer) {
            return DataSuccess(answer.map([](const ReceiptListModel& model) { return model.toEntity(); }));
        });
}

} // namespace zendor::store
