/*
 * Defines the parameter records and use cases for the three category lists. Each use case names a
 * repository method and the record fields that become its arguments, so a caller fills in one
 * record and the use case forwards it.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/catalogue/domain/category_repository.h"

namespace zendor::catalogue {

// The first page is 1, and an empty query means no search. In JSON the query field is keyed
// "search".
struct GetCategoryParams {
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(GetCategoryParams, page, query)
    ZENDOR_JSON_KEYS(GetCategoryParams, (page, "page"), (query, "search"))
};

struct GetCourseParams {
    qint64 categoryId = 0;
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(GetCourseParams, categoryId, page, query)
    ZENDOR_JSON_KEYS(GetCourseParams, (categoryId, "categoryId"), (page, "page"), (query, "search"))
};

struct GetSpecialCategoryParams {
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(GetSpecialCategoryParams, page, query)
    ZENDOR_JSON_KEYS(GetSpecialCategoryParams, (page, "page"), (query, "search"))
};

struct GetCategoriesUseCase final
    : ForwardingUseCase<&CategoryRepository::getCategories, &GetCategoryParams::page, &GetCategoryParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

// The field pointers follow the parameter order of CategoryRepository::getCourses: category id,
// page, query. A new parameter there needs a field here in the same position.
struct GetCoursesUseCase final : ForwardingUseCase<&CategoryRepository::getCourses, &GetCourseParams::categoryId,
                                                   &GetCourseParams::page, &GetCourseParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetSpecialCategoriesUseCase final
    : ForwardingUseCase<&CategoryRepository::getSpecialCategories, &GetSpecialCategoryParams::page,
                        &GetSpecialCategoryParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::catalogue
