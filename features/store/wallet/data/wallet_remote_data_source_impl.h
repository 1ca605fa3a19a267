#pragma once

#include "core/base/service_locator.h"
#include "features/store/wallet/data/wallet_remote_data_source.h"

namespace zendor::store {

class WalletRemoteDataSourceImpl final : public WalletRemoteDataSource {
public:
    static constexpr const char* walletPath = "accounts/wallet/";
    static constexpr const char* chargePath = "financial/charge-wallet";
    static constexpr const char* giftCardPath = "financial/gift-card";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit WalletRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<WalletModel>> getWallet() override;
    QCoro::Task<BaseResponse<PaymentModel>> chargeWallet(double amount) override;
    QCoro::Task<BaseResponse<GiftWalletModel>> giftCard(QString code) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::store
