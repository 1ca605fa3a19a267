/*
 * Defines the package list parameters and the use case that forwards them to
 * PackagesRepository::getPackages.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/catalogue/domain/packages_repository.h"

namespace zendor::catalogue {

struct GetPackagesParams {
    // Left empty, the request covers every package instead of one course.
    std::optional<qint64> courseId;
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(GetPackagesParams, courseId, page, query)
    ZENDOR_JSON_KEYS(GetPackagesParams, (courseId, "courseId"), (page, "page"), (query, "search"))
};

// The fields are listed in the order of the repository method's parameters.
struct GetPackagesUseCase final : ForwardingUseCase<&PackagesRepository::getPackages, &GetPackagesParams::courseId,
                                                    &GetPackagesParams::page, &GetPackagesParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::catalogue
