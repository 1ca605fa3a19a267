/*
 * Forwards the amount field of the params to the repository's chargeWallet, adding no minimum or
 * other check of its own.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/wallet/domain/wallet_params.h"
#include "features/store/wallet/domain/wallet_repository.h"

namespace zendor::store {

struct ChargeWalletUseCase final : ForwardingUseCase<&WalletRepository::chargeWallet, &ChargeWalletParams::amount> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
