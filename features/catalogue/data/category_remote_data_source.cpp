/*
 * Sends the GET requests for the category, course and suggested-field lists and decodes each
 * answer into a BaseResponse holding a CategoryListModel. The three public methods differ only in
 * the path they build; all of them end in fetchList, which adds the page and query parameters and
 * passes the request to fetchDecoded with the shared client.
 */
#include "features/catalogue/data/category_remote_data_source.h"

#include "core/network/remote_fetch.h"
#include "features/catalogue/catalogue_log.h"

namespace zendor::catalogue {

CategoryRemoteDataSourceImpl::CategoryRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<CategoryListModel>> CategoryRemoteDataSourceImpl::fetchList(QString path, int page,
                                                                                     std::optional<QString> query)
{
    RequestOptions options;
    options.queryParameters = pageRequestQuery(page, query);
    return fetchDecoded(client_, {std::move(path), RequestType::get, std::move(options)},
                        [](const Json& answer) {
                            // The envelope decoder receives the payload decoder as an argument, so
                            // a change to the row format belongs in
                            // CategoryListModel::fromDataList, not here.
                            return BaseResponse<CategoryListModel>::fromJson(answer, &CategoryListModel::fromDataList);
                        },
                        {lcCatalogue});
}

QCoro::Task<BaseResponse<CategoryListModel>> CategoryRemoteDataSourceImpl::getCategories(int page,
                                                                                         std::optional<QString> query)
{
    return fetchList(QString::fromLatin1(categoriesPath), page, query);
}

QCoro::Task<BaseResponse<CategoryListModel>> CategoryRemoteDataSourceImpl::getCourses(qint64 categoryId, int page,
                                                                                      std::optional<QString> query)
{
    // The id is appended directly because coursesPath already ends in a slash: id 12 gives
    // "quiz/category/list/12".
    return fetchList(QString::fromLatin1(coursesPath) + QString::number(categoryId), page, query);
}

QCoro::Task<BaseResponse<CategoryListModel>>
CategoryRemoteDataSourceImpl::getSpecialCategories(int page, std::optional<QString> query)
{
    return fetchList(QString::fromLatin1(specialCategoriesPath), page, query);
}

} // namespace zendor::catalogue
