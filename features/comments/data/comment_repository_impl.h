/*
 * Implements CommentRepository on top of a NetworkInfo and a remote data source. The mapping from
 * model to entity is a free function, so it can be used without a repository.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/comments/data/comment_remote_data_source.h"
#include "features/comments/domain/comment_repository.h"

namespace zendor::comments {

class CommentRepositoryImpl final : public CommentRepository {
public:
    CommentRepositoryImpl(NetworkInfo& networkInfo, CommentRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<CommentListEntity>>> getComments(int page, qint64 quizPackageId) override;
    QCoro::Task<DataSuccess<std::monostate>> addComment(QString body, qint64 quizPackageId,
                                                        std::optional<double> starRate) override;

private:
    // Both objects are held by reference and not owned: they have to outlive the repository and
    // the calls still running through it.
    NetworkInfo& networkInfo_;
    CommentRemoteDataSource& remoteDataSource_;
};

// The list as the pages use it: author always present, package and parent dropped.
CommentListEntity toCommentListEntity(const CommentListModel& model);

} // namespace zendor::comments
