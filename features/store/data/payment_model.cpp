/*
 * Turns a decoded payment answer into its domain entity, with the wallet balance converted to
 * whole toman.
 */
#include "features/store/data/payment_model.h"

#include "core/utils/money.h"

namespace zendor::store {

PaymentEntity PaymentModel::toEntity() const
{
    PaymentEntity entity;
    // A missing balance stays missing instead of becoming 0.
    if (walletBalance)
        entity.walletBalance = tomanFromApiAmount(*walletBalance);
    entity.redirectUrl = redirectUrl;
    return entity;
}

} // namespace zendor::store
