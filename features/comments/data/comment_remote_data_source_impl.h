/*
 * Implements the comment requests over a shared ApiClient, with the endpoint paths kept as public
 * constants.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/comments/data/comment_remote_data_source.h"

namespace zendor::comments {

class CommentRemoteDataSourceImpl final : public CommentRemoteDataSource {
public:
    // Ends in a slash because the package id is appended directly: package 15 gives
    // comments/list/15.
    static constexpr const char* listPath = "comments/list/";
    static constexpr const char* createPath = "comments/create/";
    explicit CommentRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<CommentListModel>> getComments(int page, qint64 quizPackageId) override;
    QCoro::Task<void> addComment(QString body, qint64 quizPackageId, std::optional<double> starRate) override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::comments
