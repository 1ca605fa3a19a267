/*
 * Forwards the code field of the params to the repository's giftCard, adding no check of its own.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/wallet/domain/wallet_params.h"
#include "features/store/wallet/domain/wallet_repository.h"

namespace zendor::store {

struct GiftChargeWalletUseCase final : ForwardingUseCase<&WalletRepository::giftCard, &GiftChargeWalletParams::code> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
