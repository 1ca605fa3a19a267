/*
 * Turns the remote source's answers into what the domain expects, passing both calls through
 * remoteCall together with the NetworkInfo. A list answer is mapped from model to entity inside
 * its envelope. An add request has no value of its own, so it is wrapped to end in a DataSuccess.
 */
#include "features/comments/data/comment_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::comments {
namespace {

CommentListDataEntity toEntity(const CommentListData& comment)
{
    CommentListDataEntity entity;
    entity.id = comment.id;
    // Without an author the entity keeps its default user with two empty fields, so readers can
    // use entity.user without a check.
    if (comment.user)
        entity.user = {comment.user->fullName, comment.user->profileImage};
    entity.body = comment.body;
    entity.userStar = comment.userStar;
    entity.created = comment.created;
    return entity;
}

// The sent comment's answer carries nothing but its success.
QCoro::Task<DataSuccess<std::monostate>> acknowledged(QCoro::Task<void> request)
{
    // A failed request throws out of this await, so the success below is built only once the
    // request has completed.
    co_await std::move(request);
    co_return DataSuccess<std::monostate>(std::monostate());
}

} // namespace

CommentListEntity toCommentListEntity(const CommentListModel& model)
{
    CommentListEntity entity;
    // A missing list stays none, while an empty list becomes a present vector of size 0, so the
    // two remain distinguishable.
    if (model.data) {
        std::vector<CommentListDataEntity> rows;
        rows.reserve(model.data->size());
        for (const CommentListData& comment : *model.data)
            rows.push_back(toEntity(comment));
        entity.data = std::move(rows);
    }
    return entity;
}

CommentRepositoryImpl::CommentRepositoryImpl(NetworkInfo& networkInfo, CommentRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<CommentListEntity>>> CommentRepositoryImpl::getComments(int page,
                                                                                             qint64 quizPackageId)
{
    return remoteCall(
        networkInfo_, [this, page, quizPackageId] { return remoteDataSource_.getComments(page, quizPackageId); },
        [](const BaseResponse<CommentListModel>& answer) { return DataSuccess(answer.map(&toCommentListEntity)); });
}

QCoro::Task<DataSuccess<std::monostate>> CommentRepositoryImpl::addComment(QString body, qint64 quizPackageId,
                                                                           std::optional<double> starRate)
{
    // The lambda owns the text because it may run after this method has returned. It also captures
    // this, so the repository has to outlive the call.
    return remoteCall(networkInfo_, [this, body = std::move(body), quizPackageId, starRate] {
        return acknowledged(remoteDataSource_.addComment(body, quizPackageId, starRate));
    });
}

} // namespace zendor::comments
