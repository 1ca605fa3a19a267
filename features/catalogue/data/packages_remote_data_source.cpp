/*
 * Requests one page of packages, for a single course or for all of them, and decodes the answer
 * into a BaseResponse of PackagesListModel.
 */
#include "features/catalogue/data/packages_remote_data_source.h"

#include "core/network/remote_fetch.h"
#include "features/catalogue/catalogue_log.h"

namespace zendor::catalogue {

PackagesRemoteDataSourceImpl::PackagesRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<question_bank::PackagesListModel>>
PackagesRemoteDataSourceImpl::getPackages(std::optional<qint64> courseId, int page, std::optional<QString> search)
{
    // The course id is part of the path, not a query parameter: course 5 gives
    // "quiz/category/list/packs/5", and no course gives "quiz/package". An id of 0 still counts as
    // a course, since only the presence of a value is tested.
    const QString path = courseId ? QString::fromLatin1(coursePackagesPath) + QString::number(*courseId)
                                  : QString::fromLatin1(allPackagesPath);
    RequestOptions options;
    options.queryParameters = pageRequestQuery(page, search);
    return fetchDecoded(client_, {path, RequestType::get, std::move(options)},
                        [](const Json& answer) {
                            return BaseResponse<question_bank::PackagesListModel>::fromJson(
                                answer, &question_bank::decodePackagesList);
                        },
                        {lcCatalogue, QString()});
}

} // namespace zendor::catalogue
