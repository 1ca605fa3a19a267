/*
 * Binds the purchased packages list to the repository, with the fields named in the order in which
 * getPurchasedPackages takes them.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "core/base/model/record.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"

#include <QString>

#include <optional>

namespace zendor::question_bank {

struct PurchasedPackagesParams {
    // Parameters left untouched ask for page 1 with no query.
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(PurchasedPackagesParams, page, query)
};

struct GetPurchasedPackagesUseCase final
    : ForwardingUseCase<&MyPackagesRepository::getPurchasedPackages, &PurchasedPackagesParams::page,
                        &PurchasedPackagesParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::question_bank
