/*
 * Declares the category repository that joins the network info and the remote data source behind
 * the domain interface, along with the mapping from model to entity.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/catalogue/data/category_remote_data_source.h"
#include "features/catalogue/domain/category_repository.h"

#include <functional>

namespace zendor::catalogue {

class CategoryRepositoryImpl final : public CategoryRepository {
public:
    CategoryRepositoryImpl(NetworkInfo& networkInfo, CategoryRemoteDataSource& remoteDataSource);

    QCoro::Task<CategoryAnswer> getCategories(int page, std::optional<QString> query) override;
    QCoro::Task<CategoryAnswer> getCourses(qint64 categoryId, int page, std::optional<QString> query) override;
    QCoro::Task<CategoryAnswer> getSpecialCategories(int page, std::optional<QString> query) override;

private:
    QCoro::Task<CategoryAnswer> fetch(std::function<QCoro::Task<BaseResponse<CategoryListModel>>()> call);

    // Both references are borrowed: their owners must keep them alive longer than this repository
    // and its pending calls.
    NetworkInfo& networkInfo_;
    CategoryRemoteDataSource& remoteDataSource_;
};

CategoryListEntity toCategoryListEntity(const CategoryListModel& model);

} // namespace zendor::catalogue
