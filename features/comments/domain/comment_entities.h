#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zendor::comments {

// Always present on a comment; both fields empty when the comment has no author.
struct CommentUserEntity {
    std::optional<QString> fullName;
    std::optional<QString> profileImage;
};

struct CommentListDataEntity {
    std::optional<qint64> id;
    CommentUserEntity user;
    std::optional<QString> body;
    std::optional<double> userStar;
    std::optional<QString> created;
};

struct CommentListEntity {
    // None when the answer carried no list.
    std::optional<std::vector<CommentListDataEntity>> data;
};

} // namespace zendor::comments
