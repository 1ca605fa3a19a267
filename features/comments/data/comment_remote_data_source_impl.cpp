/*
 * Builds the two comment requests, a paged GET for the list and a POST for a new comment, and
 * hands each to fetchDecoded with a decoder for its answer. The list comes back as a decoded
 * envelope, while sending yields nothing but completion or a failure.
 */
#include "features/comments/data/comment_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/comments/comments_log.h"

namespace zendor::comments {

CommentRemoteDataSourceImpl::CommentRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<CommentListModel>> CommentRemoteDataSourceImpl::getComments(int page, qint64 quizPackageId)
{
    RequestOptions options;
    // The page travels in the query and the package in the path: page 2 of package 15 asks for
    // comments/list/15 with page=2.
    options.queryParameters = Json{{"page", page}};
    return fetchDecoded(
        client_, {QString::fromLatin1(listPath) + QString::number(quizPackageId), RequestType::get, std::move(options)},
        [](const Json& answer) { return BaseResponse<CommentListModel>::fromJson(answer, &decodeCommentList); },
        {lcComments, QString()});
}

QCoro::Task<void> CommentRemoteDataSourceImpl::addComment(QString body, qint64 quizPackageId,
                                                          std::optional<double> starRate)
{
    RequestOptions options;
    options.data = Json{
        {"body", json::fromString(body)}, {"quiz_package", quizPackageId}, {"star_rate", json::fromOptional(starRate)}};
    auto request = fetchDecoded(client_, {QString::fromLatin1(createPath), RequestType::post, std::move(options)},
                                [](const Json&) { return true; }, {lcComments, QString()});
    // The request yields the decoder's constant true, which says nothing about the answer, so it
    // is awaited here and dropped instead of being returned.
    co_await std::move(request);
}

} // namespace zendor::comments
