/*
 * Ties two subscription reads to the repository at compile time: each use case names the method to
 * call and the parameter fields that go with it, so renaming one of them breaks the build here.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/api/domain/subscription_params.h"
#include "features/store/api/domain/subscription_repository.h"

namespace zendor::store {

struct GetSubscriptionsUseCase final
    : ForwardingUseCase<&SubscriptionRepository::getSubscriptions, &GetSubscriptionsParams::page,
                        &GetSubscriptionsParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetSubscriptionPlansUseCase final
    : ForwardingUseCase<&SubscriptionRepository::getSubscriptionPlans, &GetSubscriptionPlansParams::subscribePackId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
