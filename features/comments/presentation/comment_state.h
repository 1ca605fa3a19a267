/*
 * Defines the states a CommentController publishes, joined in one union that the pages query with
 * is and as.
 */
#pragma once

#include "core/base/model/union.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/comments/domain/comment_entities.h"

#include <any>

namespace zendor::comments {

namespace comment_state {
struct initial {
    ZENDOR_CASE(CommentState, initial)
};
// Doubles as the busy flag: while it is current, the controller starts no new list load.
struct loading {
    ZENDOR_CASE(CommentState, loading)
};
// A list page (DataSuccess<BaseResponse<CommentListEntity>>) or a sent comment
// (DataSuccess<std::monostate>).
struct onResponse {
    // Typed as std::any because list loads and sent comments share this case, so a reader has to
    // know which one it holds before casting.
    DataSuccess<std::any> response;
    ZENDOR_CASE(CommentState, onResponse, response)
};
struct onError {
    DataFailed error;
    ZENDOR_CASE(CommentState, onError, error)
};
} // namespace comment_state

using CommentState =
    model::Union<comment_state::initial, comment_state::loading, comment_state::onResponse, comment_state::onError>;

} // namespace zendor::comments
