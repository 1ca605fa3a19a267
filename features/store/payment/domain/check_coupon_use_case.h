/*
 * Binds the repository's coupon check to a parameter struct; the member pointers follow the order
 * of checkCoupon's arguments, not that of the struct's fields.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/payment/domain/payment_params.h"
#include "features/store/payment/domain/payment_repository.h"

namespace zendor::store {

struct CheckCouponUseCase final : ForwardingUseCase<&PaymentRepository::checkCoupon, &CheckCouponParams::buyItemType,
                                                    &CheckCouponParams::couponCode, &CheckCouponParams::itemId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
