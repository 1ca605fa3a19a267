#include "features/online_exam/data/online_exam_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {
namespace {

// The envelope's data is the array of exams; the model reads it under "data".
BaseResponse<OnlineExamListModel> decodeExamList(const Json& body)
{
    return BaseResponse<OnlineExamListModel>::fromJson(body, [](const Json& data) {
        Json wrapped = Json::object();
        wrapped["data"] = data;
        return OnlineExamListModel::fromJson(wrapped);
    });
}

QCoro::Task<BaseResponse<OnlineExamListModel>> fetchExamList(ServiceLocator& locator, const char* path, Json query)
{
    RequestOptions options;
    options.queryParameters = std::move(query);
    return fetchDecoded(locator, {QString::fromLatin1(path), RequestType::get, std::move(options)}, &decodeExamList,
                        {lcOnlineExam});
}

} // namespace

OnlineExamRemoteDataSourceImpl::OnlineExamRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QCoro::Task<BaseResponse<OnlineExamListModel>>
OnlineExamRemoteDataSourceImpl::getOnlineExams(ExamType examType, int page, std::optional<QString> query)
{
    Json parameters = pageRequestQuery(page, query);
    parameters["type"] = examTypeWireName(examType).toStdString();
    return fetchExamList(locator_, listPath, std::move(parameters));
}

QCoro::Task<BaseResponse<OnlineExamListModel>>
OnlineExamRemoteDataSourceImpl::getMyOnlineExams(int page, std::optional<QString> query)
{
    return fetchExamList(locator_, myListPath, pageRequestQuery(page, query));
}

} // namespace zendor::online_exam
