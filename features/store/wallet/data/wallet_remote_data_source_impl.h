/*
 * Declares the network-backed wallet source and the relative paths it requests. The paths are
 * public, so other code can refer to them without repeating the text.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/store/wallet/data/wallet_remote_data_source.h"

namespace zendor::store {

class WalletRemoteDataSourceImpl final : public WalletRemoteDataSource {
public:
    static constexpr const char* walletPath = "accounts/wallet/";
    static constexpr const char* chargePath = "financial/charge-wallet";
    static constexpr const char* giftCardPath = "financial/gift-card";
    explicit WalletRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<WalletModel>> getWallet() override;
    QCoro::Task<BaseResponse<PaymentModel>> chargeWallet(double amount) override;
    QCoro::Task<BaseResponse<GiftWalletModel>> giftCard(QString code) override;

private:
    // Shared ownership keeps the client alive at least as long as this source.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::store
