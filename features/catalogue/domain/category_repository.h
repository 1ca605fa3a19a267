#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/catalogue/domain/category_list_entity.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::catalogue {

using CategoryAnswer = DataSuccess<BaseResponse<CategoryListEntity>>;

// Pages of fields of study and courses behind the connection gate; every failure is thrown as
// DataFailed.
class CategoryRepository {
public:
    virtual ~CategoryRepository() = default;

    virtual QCoro::Task<CategoryAnswer> getCategories(int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<CategoryAnswer> getCourses(qint64 categoryId, int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<CategoryAnswer> getSpecialCategories(int page, std::optional<QString> query) = 0;
};

} // namespace zendor::catalogue
