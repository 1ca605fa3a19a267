/*
 * Adapts the two repository methods to use cases that each take one params record; the member
 * pointers name the fields passed on as arguments.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/comments/domain/comment_params.h"
#include "features/comments/domain/comment_repository.h"

namespace zendor::comments {

struct GetCommentsUseCase final
    : ForwardingUseCase<&CommentRepository::getComments, &GetCommentsParams::page, &GetCommentsParams::quizPackageId> {
    using ForwardingUseCase::ForwardingUseCase;
};

// The pointers follow addComment's parameter order, not the order of the fields in
// AddCommentParams.
struct AddCommentUseCase final : ForwardingUseCase<&CommentRepository::addComment, &AddCommentParams::body,
                                                   &AddCommentParams::quizPackageId, &AddCommentParams::starRate> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::comments
