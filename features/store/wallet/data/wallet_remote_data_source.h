/*
 * Abstract access to the wallet's server calls, each a task that yields a decoded envelope.
 */
#pragma once

#include "core/network/base_response.h"
#include "features/store/api/data/wallet_model.h"
#include "features/store/data/payment_model.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace zendor::store {

class WalletRemoteDataSource {
public:
    virtual ~WalletRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<WalletModel>> getWallet() = 0;
    // Thousands of toman, as the API counts.
    virtual QCoro::Task<BaseResponse<PaymentModel>> chargeWallet(double amount) = 0;
    // The code is taken by value, so an implementation can keep it for as long as the task runs.
    virtual QCoro::Task<BaseResponse<GiftWalletModel>> giftCard(QString code) = 0;
};

} // namespace zendor::store
