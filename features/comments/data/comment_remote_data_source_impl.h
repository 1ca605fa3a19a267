#pragma once

#include "core/base/service_locator.h"
#include "features/comments/data/comment_remote_data_source.h"

namespace zendor::comments {

class CommentRemoteDataSourceImpl final : public CommentRemoteDataSource {
public:
    static constexpr const char* listPath = "comments/list/";
    static constexpr const char* createPath = "comments/create/";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit CommentRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<CommentListModel>> getComments(int page, qint64 quizPackageId) override;
    QCoro::Task<void> addComment(QString body, qint64 quizPackageId, std::optional<double> starRate) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::comments
