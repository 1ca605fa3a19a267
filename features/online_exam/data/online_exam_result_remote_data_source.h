#pragma once

#include "core/app/service_locator.h"
#include "core/network/base_response.h"
#include "features/catalogue/data/packages_list_data.h"

#include <QCoro/QCoroTask>

namespace zendor {

// The requests of the online exam results. Failures come as the AppException family.
class OnlineExamResultRemoteDataSource {
public:
    virtual ~OnlineExamResultRemoteDataSource() = default;

    virtual QCoro::Task<BaseResponse<PackagesListData>> getExamQuizPackageResult(qint64 categoryId, qint64 examId,
                                                                                 qint64 packageId) = 0;
};

class OnlineExamResultRemoteDataSourceImpl final : public OnlineExamResultRemoteDataSource {
public:
    static constexpr const char* quizPackageResultPath = "exam/exam-quiz-package-result";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit OnlineExamResultRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<PackagesListData>> getExamQuizPackageResult(qint64 categoryId, qint64 examId,
                                                                         qint64 packageId) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor
