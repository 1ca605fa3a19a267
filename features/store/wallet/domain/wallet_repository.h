#pragma once

#include "core/network/data_state.h"
#include "features/store/api/domain/wallet_entity.h"
#include "features/store/domain/payment_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zendor::store {

// Each answer's data is none when the envelope had none. Throws DataFailed, with
// NoInternetException when offline.
class WalletRepository {
public:
    virtual ~WalletRepository() = default;
    virtual QCoro::Task<DataSuccess<std::optional<WalletEntity>>> getWallet() = 0;
    virtual QCoro::Task<DataSuccess<std::optional<PaymentEntity>>> chargeWallet(qint64 amountToman) = 0;
    virtual QCoro::Task<DataSuccess<std::optional<GiftWalletEntity>>> giftCard(QString code) = 0;
};

} // namespace zendor::store
