/*
 * Turns each wallet call into a request and hands it to fetchDecoded with the matching envelope
 * decoder. The methods are plain functions that return its task, not coroutines of their own.
 */
#include "features/store/wallet/data/wallet_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/store/store_log.h"

namespace zendor::store {
namespace {

// The path is read as Latin-1, so it must stay within that character set.
RemoteRequest post(const char* path, Json body)
{
    RequestOptions options;
    options.data = std::move(body);
    return {QString::fromLatin1(path), RequestType::post, std::move(options)};
}

} // namespace

WalletRemoteDataSourceImpl::WalletRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<WalletModel>> WalletRemoteDataSourceImpl::getWallet()
{
    return fetchDecoded(client_, {QString::fromLatin1(walletPath)}, &decodeEnvelope<WalletModel>, {lcStore});
}

QCoro::Task<BaseResponse<PaymentModel>> WalletRemoteDataSourceImpl::chargeWallet(double amount)
{
    // The amount goes out exactly as given; the caller has already converted it to the API's unit.
    return fetchDecoded(client_, post(chargePath, Json{{"amount", amount}, {"platform", "app"}}),
                        &decodeEnvelope<PaymentModel>, {lcStore});
}

QCoro::Task<BaseResponse<GiftWalletModel>> WalletRemoteDataSourceImpl::giftCard(QString code)
{
    // toStdString encodes the code as UTF-8.
    return fetchDecoded(client_, post(giftCardPath, Json{{"gift_code", code.toStdString()}}),
                        &decodeEnvelope<GiftWalletModel>, {lcStore});
}

} // namespace zendor::store
