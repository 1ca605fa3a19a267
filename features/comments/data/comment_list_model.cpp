/*
 * Decodes a bare JSON list of comments by wrapping it under "data", then turns each creation time
 * into a Jalali date.
 */
#include "features/comments/data/comment_list_model.h"

#include "core/utils/date_time.h"

namespace zendor::comments {

CommentListModel decodeCommentList(const Json& list)
{
    const Json wrapped{{"data", list}};
    const CommentListModel read = CommentListModel::fromJson(wrapped);
    if (!read.data)
        return read;
    // The decoded list is immutable, so the dates are changed in a copy.
    std::vector<CommentListData> comments(read.data->begin(), read.data->end());
    for (CommentListData& comment : comments)
        comment.created = formatIsoAsJalaliOrNull(comment.created);
    CommentListModel model;
    model.data = model::ImmutableList<CommentListData>(std::move(comments));
    return model;
}

} // namespace zendor::comments
