#pragma once

#include "core/app/service_locator.h"
#include "features/online_exam/data/online_exam_remote_data_source.h"

namespace zendor::online_exam {

class OnlineExamRemoteDataSourceImpl final : public OnlineExamRemoteDataSource {
public:
    static constexpr const char* listPath = "exam/list";
    static constexpr const char* myListPath = "user-purchases/exam/list";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit OnlineExamRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    // The search goes as given: these lists send Persian digits as typed.
    QCoro::Task<BaseResponse<OnlineExamListModel>> getOnlineExams(ExamType examType, int page,
                                                                  std::optional<QString> query) override;
    QCoro::Task<BaseResponse<OnlineExamListModel>> getMyOnlineExams(int page, std::optional<QString> query) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::online_exam
