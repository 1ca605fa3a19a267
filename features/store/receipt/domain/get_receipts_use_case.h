/*
 * Offers the repository's getReceipts as a use case: page is taken out of the params object and
 * passed as the argument.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/receipt/domain/get_receipt_params.h"
#include "features/store/receipt/domain/receipt_repository.h"

namespace zendor::store {

struct GetReceiptsUseCase final : ForwardingUseCase<&ReceiptRepository::getReceipts, &GetReceiptParams::page> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
