/*
 * Declares the repository that joins the network state and the remote source behind the domain
 * interface. It owns neither of them: both are held by reference and must outlive it and its
 * running tasks.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/store/wallet/data/wallet_remote_data_source.h"
#include "features/store/wallet/domain/wallet_repository.h"

namespace zendor::store {

class WalletRepositoryImpl final : public WalletRepository {
public:
    WalletRepositoryImpl(NetworkInfo& networkInfo, WalletRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<std::optional<WalletEntity>>> getWallet() override;
    QCoro::Task<DataSuccess<std::optional<PaymentEntity>>> chargeWallet(qint64 amountToman) override;
    QCoro::Task<DataSuccess<std::optional<GiftWalletEntity>>> giftCard(QString code) override;

private:
    NetworkInfo& networkInfo_;
    WalletRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::store
