/*
 * Turns category requests into domain answers. Each public method wraps its data source call in a
 * lambda and gives it to fetch, which runs it through remoteCall with the network info and maps
 * the model inside the envelope to an entity.
 */
#include "features/catalogue/data/category_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::catalogue {

CategoryListEntity toCategoryListEntity(const CategoryListModel& model)
{
    CategoryListEntity entity;
    // A missing list stays missing in the entity, while an empty list becomes an empty one, so the
    // two cases remain distinct.
    if (model.data) {
        std::vector<CategoryListDataEntity> rows;
        rows.reserve(static_cast<std::size_t>(model.data->size()));
        for (const CategoryListData& row : *model.data)
            rows.push_back({row.id, row.title, row.parent});
        entity.data = model::ImmutableList<CategoryListDataEntity>(std::move(rows));
    }
    return entity;
}

CategoryRepositoryImpl::CategoryRepositoryImpl(NetworkInfo& networkInfo, CategoryRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

// The call arrives as a function and not as a started task, which leaves it to remoteCall to
// decide when to make the request.
QCoro::Task<CategoryAnswer>
CategoryRepositoryImpl::fetch(std::function<QCoro::Task<BaseResponse<CategoryListModel>>()> call)
{
    return remoteCall(networkInfo_, std::move(call), [](const BaseResponse<CategoryListModel>& answer) {
        return CategoryAnswer(answer.map([](const CategoryListModel& model) { return toCategoryListEntity(model); }));
    });
}

QCoro::Task<CategoryAnswer> CategoryRepositoryImpl::getCategories(int page, std::optional<QString> query)
{
    // Page and query are captured by value because this method's parameters end when it returns
    // its task. The repository itself is captured by pointer, so it must outlive the call.
    return fetch([this, page, query = std::move(query)] { return remoteDataSource_.getCategories(page, query); });
}

QCoro::Task<CategoryAnswer> CategoryRepositoryImpl::getCourses(qint64 categoryId, int page,
                                                               std::optional<QString> query)
{
    return fetch([this, categoryId, page, query = std::move(query)] {
        return remoteDataSource_.getCourses(categoryId, page, query);
    });
}

QCoro::Task<CategoryAnswer> CategoryRepositoryImpl::getSpecialCategories(int page, std::optional<QString> query)
{
    return fetch(
        [this, page, query = std::move(query)] { return remoteDataSource_.getSpecialCategories(page, query); });
}

} // namespace zendor::catalogue
