#pragma once

#include "core/network/base_response.h"
#include "features/comments/data/comment_list_model.h"

#include <QCoro/QCoroTask>

namespace zendor::comments {

// The comment requests. Failures come as the AppException family.
class CommentRemoteDataSource {
public:
    virtual ~CommentRemoteDataSource() = default;

    virtual QCoro::Task<BaseResponse<CommentListModel>> getComments(int page, qint64 quizPackageId) = 0;
    // The answer's body is not read.
    virtual QCoro::Task<void> addComment(QString body, qint64 quizPackageId, std::optional<double> starRate) = 0;
};

} // namespace zendor::comments
