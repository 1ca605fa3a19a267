/*
 * Declares the interface for the paged category requests and the implementation that sends them
 * through an ApiClient. Every request takes a page number and an optional query and returns a task
 * with the decoded envelope; getCourses also needs the id of the category it lists.
 * CategoryRepositoryImpl holds only the abstract type, so the paths and the client stay hidden
 * from it.
 */
#pragma once

#include "core/network/api_client.h"
#include "core/network/base_response.h"
#include "features/catalogue/data/category_list_model.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::catalogue {

// The field and course list requests; "search" only when there is a query. Failures come as
// the AppException family.
class CategoryRemoteDataSource {
public:
    virtual ~CategoryRemoteDataSource() = default;

    virtual QCoro::Task<BaseResponse<CategoryListModel>> getCategories(int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<BaseResponse<CategoryListModel>> getCourses(qint64 categoryId, int page,
                                                                    std::optional<QString> query) = 0;
    virtual QCoro::Task<BaseResponse<CategoryListModel>> getSpecialCategories(int page,
                                                                              std::optional<QString> query) = 0;
};

class CategoryRemoteDataSourceImpl final : public CategoryRemoteDataSource {
public:
    // Used as it stands, so it has no trailing slash, unlike the course path below.
    static constexpr const char* categoriesPath = "quiz/category/list";
    // Followed by the category id, without a slash after it.
    static constexpr const char* coursesPath = "quiz/category/list/";
    static constexpr const char* specialCategoriesPath = "quiz/suggested-field";
    explicit CategoryRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<CategoryListModel>> getCategories(int page, std::optional<QString> query) override;
    QCoro::Task<BaseResponse<CategoryListModel>> getCourses(qint64 categoryId, int page,
                                                            std::optional<QString> query) override;
    QCoro::Task<BaseResponse<CategoryListModel>> getSpecialCategories(int page, std::optional<QString> query) override;

private:
    // Shared end of the three overrides: the caller supplies the finished path, and the page and
    // query are added here.
    QCoro::Task<BaseResponse<CategoryListModel>> fetchList(QString path, int page, std::optional<QString> query);

    // Shared ownership keeps the client alive for as long as this object exists.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::catalogue
