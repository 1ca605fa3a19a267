/*
 * Forwards to the repository's getWallet, which takes no argument, so no params type is named.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/wallet/domain/wallet_repository.h"

namespace zendor::store {

struct GetWalletBalanceUseCase final : ForwardingUseCase<&WalletRepository::getWallet> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
