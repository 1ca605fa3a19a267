#include "features/question_bank/downloads/data/my_packages_remote_data_source_impl.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/downloads/data/downloads_log.h"

namespace zendor {

MyPackagesRemoteDataSourceImpl::MyPackagesRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QString MyPackagesRemoteDataSourceImpl::detailPath(qint64 packageId)
{
    return QStringLiteral("user-purchases/quiz-package/detail/") + QString::number(packageId);
}

QCoro::Task<std::optional<DownloadedPackageEntity>>
MyPackagesRemoteDataSourceImpl::downloadPackageFile(qint64 packageId, DownloadProgress onReceiveProgress)
{
    const std::shared_ptr<ApiClient> client = locator_.get<ApiClient>();
    QString text;
    try {
        auto download = client->downloadFile(detailPath(packageId), std::move(onReceiveProgress));
        text = co_await std::move(download);
    } catch (const AppException& failure) {
        qCWarning(zendorDownloads).noquote() << failure.text();
        throw;
    }
    co_return packageQuestionsOf(Json::parse(text.toStdString()), false);
}

QCoro::Task<BaseResponse<DownloadedPackageEntity>>
MyPackagesRemoteDataSourceImpl::getPackageDetail(std::optional<qint64> categoryId, qint64 packageId)
{
    const std::shared_ptr<ApiClient> client = locator_.get<ApiClient>();
    RequestOptions options;
    if (categoryId)
        options.queryParameters = Json{{"cat_id", *categoryId}};
    options.timeout = kDetailTimeout;
    Json body;
    try {
        auto request = client->sendRequest(detailPath(packageId), RequestType::get, std::move(options));
        body = co_await std::move(request);
    } catch (const AppException& failure) {
        qCWarning(zendorDownloads).noquote() << failure.text();
        throw;
    }
    BaseResponse<DownloadedPackageEntity> response;
    if (const Json* metadata = body.is_object() ? json::optionalObject(body, "metadata") : nullptr)
        response.metadata = ResponseMetadata::fromJson(*metadata);
    response.data = packageQuestionsOf(std::move(body), true);
    co_return response;
}

} // namespace zendor
