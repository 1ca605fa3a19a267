/*
 * Fetches one page of receipts over HTTP. The page number goes out as a query parameter, and the
 * JSON body comes back as a BaseResponse envelope around a ReceiptListModel.
 */
#include "features/store/receipt/data/receipt_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/store/store_log.h"

namespace zendor::store {

ReceiptRemoteDataSourceImpl::ReceiptRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<ReceiptListModel>> ReceiptRemoteDataSourceImpl::getReceipts(int page)
{
    RequestOptions options;
    options.queryParameters = Json{{"page", page}};
    return fetchDecoded(client_, {QString::fromLatin1(receiptPath), RequestType::get, std::move(options)},
                        [](const Json& body) {
                            // The envelope decodes its own fields and leaves its data part to
                            // fromDataList, because that part is a bare list and not an object.
                            return BaseResponse<ReceiptListModel>::fromJson(body, &ReceiptListModel::fromDataList);
                        },
                        {lcStore});
}

} // namespace zendor::store
