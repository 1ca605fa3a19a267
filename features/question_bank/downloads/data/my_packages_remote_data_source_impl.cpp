/*
 * Sends the purchased-package requests and decodes their answers. Each method builds a path and
 * options, then passes them with a decoder to a shared fetch or download helper. The file and the
 * detail come from the same path and share packageQuestionsOf, but differ in how they take a
 * missing list.
 */
#include "features/question_bank/downloads/data/my_packages_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/downloads/downloads_log.h"

namespace zendor::question_bank {
namespace {

// Passing false makes a missing or null "data" an error, so it cannot be mistaken for a package
// without questions.
std::optional<DownloadedPackageEntity> fileQuestions(const QString& text)
{
    return packageQuestionsOf(json::parse(text.toStdString()), false);
}

BaseResponse<DownloadedPackageEntity> detailQuestions(Json body)
{
    BaseResponse<DownloadedPackageEntity> response;
    // A body that is not an object is only skipped here; packageQuestionsOf below throws for it.
    if (const Json* metadata = body.is_object() ? json::optionalObject(body, "metadata") : nullptr)
        response.metadata = ResponseMetadata::fromJson(*metadata);
    // Comes after the metadata, because the move gives the body away and the metadata pointer
    // looks into it.
    response.data = packageQuestionsOf(std::move(body), true);
    return response;
}

} // namespace

MyPackagesRemoteDataSourceImpl::MyPackagesRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : client_(std::move(client))
{
}

QString MyPackagesRemoteDataSourceImpl::detailPath(qint64 packageId)
{
    return QStringLiteral("user-purchases/quiz-package/detail/") + QString::number(packageId);
}

QCoro::Task<std::optional<DownloadedPackageEntity>>
MyPackagesRemoteDataSourceImpl::downloadPackageFile(qint64 packageId, DownloadProgress onReceiveProgress)
{
    return downloadDecoded(client_, detailPath(packageId), std::move(onReceiveProgress), &fileQuestions, {lcDownloads});
}

QCoro::Task<BaseResponse<DownloadedPackageEntity>>
MyPackagesRemoteDataSourceImpl::getPackageDetail(std::optional<qint64> categoryId, qint64 packageId)
{
    RequestOptions options;
    // Without a category, "cat_id" is left out of the query, not sent as null.
    if (categoryId)
        options.queryParameters = Json{{"cat_id", *categoryId}};
    // Set for the detail request alone; the list request keeps the default of RequestOptions.
    options.timeout = kDetailTimeout;
    return fetchDecoded(client_, {detailPath(packageId), RequestType::get, std::move(options)}, &detailQuestions,
                        {lcDownloads});
}

QCoro::Task<BaseResponse<PurchasedPackagesModel>>
MyPackagesRemoteDataSourceImpl::getPurchasedPackages(int page, std::optional<QString> query)
{
    RequestOptions options;
    options.queryParameters = pageRequestQuery(page, query);
    // The decoder gets the whole answer, so the envelope is read by BaseResponse and only its data
    // by decodePurchasedPackages.
    return fetchDecoded(client_, {QString::fromLatin1(purchasedPackagesPath), RequestType::get, std::move(options)},
                        [](const Json& answer) {
                            return BaseResponse<PurchasedPackagesModel>::fromJson(answer, &decodePurchasedPackages);
                        },
                        {lcDownloads});
}

} // namespace zendor::question_bank
