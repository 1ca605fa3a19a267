#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"
#include "features/store/domain/payment_entity.h"
#include "features/store/domain/payment_type.h"
#include "features/store/payment/domain/check_coupon_entity.h"

#include <optional>

namespace zendor::store {

enum class PaymentStateStatus {
    initial,
    payWalletLoading,
    payWalletLoaded,
    payWalletFailed,
    payWebGateLoading,
    payWebGateLoaded,
    payWebGateFailed,
    checkCouponCodeLoading,
    checkCouponCodeLoaded,
    checkCouponCodeFailed,
    deleteCouponCode,
};
ZENDOR_ENUM(PaymentStateStatus, initial, payWalletLoading, payWalletLoaded, payWalletFailed, payWebGateLoading,
            payWebGateLoaded, payWebGateFailed, checkCouponCodeLoading, checkCouponCodeLoaded, checkCouponCodeFailed,
            deleteCouponCode)

// The three statuses of one way of paying.
struct PaymentStatuses {
    PaymentStateStatus loading;
    PaymentStateStatus loaded;
    PaymentStateStatus failed;
};
PaymentStatuses paymentStatusesOf(PaymentType type);

// A payment answer's entity; compared by identity, so a second equal answer is still delivered.
using PaymentResult = DataSuccess<PaymentEntity>;

struct PaymentState {
    PaymentStateStatus status = PaymentStateStatus::initial;
    std::optional<PaymentResult> paymentResult;
    // The item coupon the server accepted.
    std::optional<CheckCouponEntity> checkCouponEntity;
    std::optional<DataFailed> error;
    ZENDOR_RECORD(PaymentState, status, paymentResult, checkCouponEntity, error)
};

} // namespace zendor::store
