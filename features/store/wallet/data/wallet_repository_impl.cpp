/*
 * Runs each remote wallet call through remoteCall together with the network state, then maps the
 * decoded model to a domain entity with entityOf. Amounts change unit here, on their way to the
 * server.
 */
#include "features/store/wallet/data/wallet_repository_impl.h"

#include "core/network/connection_gate.h"
#include "core/utils/money.h"

namespace zendor::store {
namespace {

// The envelope's data as its entity; the metadata is not handed on.
template <class Model>
auto entityOf(const BaseResponse<Model>& answer)
{
    using Entity = decltype(answer.data->toEntity());
    // Stays empty when the envelope had no data. The decltype above is not evaluated, so it never
    // dereferences a missing value.
    std::optional<Entity> entity;
    if (answer.data)
        entity = answer.data->toEntity();
    return DataSuccess(std::move(entity));
}

} // namespace

WalletRepositoryImpl::WalletRepositoryImpl(NetworkInfo& networkInfo, WalletRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<std::optional<WalletEntity>>> WalletRepositoryImpl::getWallet()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getWallet(); }, &entityOf<WalletModel>);
}

QCoro::Task<DataSuccess<std::optional<PaymentEntity>>> WalletRepositoryImpl::chargeWallet(qint64 amountToman)
{
    // Whole toman come in and the data source wants thousands, so 20,000 toman stand for 20 there.
    return remoteCall(
        networkInfo_, [this, amountToman] { return remoteDataSource_.chargeWallet(apiAmountFromToman(amountToman)); },
        &entityOf<PaymentModel>);
}

QCoro::Task<DataSuccess<std::optional<GiftWalletEntity>>> WalletRepositoryImpl::giftCard(QString code)
{
    // The lambda takes over the code because the parameter is gone once this plain function
    // returns its task.
    return remoteCall(
        networkInfo_, [this, code = std::move(code)] { return remoteDataSource_.giftCard(code); },
        &entityOf<GiftWalletModel>);
}

} // namespace zendor::store
