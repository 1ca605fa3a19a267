#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/comments/domain/comment_entities.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <variant>

namespace zendor::comments {

// A package's comments behind the connection gate; every failure is thrown as DataFailed.
class CommentRepository {
public:
    virtual ~CommentRepository() = default;

    virtual QCoro::Task<DataSuccess<BaseResponse<CommentListEntity>>> getComments(int page, qint64 quizPackageId) = 0;
    // Succeeds without data.
    virtual QCoro::Task<DataSuccess<std::monostate>> addComment(QString body, qint64 quizPackageId,
                                                                std::optional<double> starRate) = 0;
};

} // namespace zendor::comments
