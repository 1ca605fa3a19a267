#include "features/online_exam/data/online_exam_result_remote_data_source.h"

#include "core/network/remote_fetch.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor {

OnlineExamResultRemoteDataSourceImpl::OnlineExamResultRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QCoro::Task<BaseResponse<PackagesListData>>
OnlineExamResultRemoteDataSourceImpl::getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId)
{
    RequestOptions options;
    options.data = Json{{"quiz_pack_id", packageId}, {"exam_id", examId}, {"category_id", categoryId}};
    return fetchDecoded(locator_, {QString::fromLatin1(quizPackageResultPath), RequestType::post, std::move(options)},
                        &decodeEnvelope<PackagesListData>, {lcOnlineExam});
}

} // namespace zendor
