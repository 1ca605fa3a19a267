#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendor::comments {

// A comment's author (the tickets have a record of their own under the same name).
struct UserBean {
    std::optional<QString> fullName;
    std::optional<QString> profileImage;
    ZENDOR_RECORD(UserBean, fullName, profileImage)
    ZENDOR_JSON_KEYS(UserBean, (fullName, "full_name"), (profileImage, "profile_image"))
};

struct CommentListData {
    std::optional<qint64> id;
    std::optional<qint64> quizPackage;
    std::optional<UserBean> user;
    std::optional<qint64> parent;
    std::optional<QString> body;
    std::optional<double> userStar;
    // Display text once decoded: the Jalali local date-time, empty when the server's text
    // does not parse.
    std::optional<QString> created;
    ZENDOR_RECORD(CommentListData, id, quizPackage, user, parent, body, userStar, created)
    ZENDOR_JSON_KEYS(CommentListData, (id, "id"), (quizPackage, "quiz_package"), (user, "user"), (parent, "parent"),
                     (body, "body"), (userStar, "user_star"), (created, "created"))
};

struct CommentListModel {
    std::optional<model::ImmutableList<CommentListData>> data;
    ZENDOR_RECORD(CommentListModel, data)
    ZENDOR_JSON_KEYS(CommentListModel, (data, "data"))
};

// The envelope's data, a bare list, read as the model with each date made display text.
CommentListModel decodeCommentList(const Json& list);

} // namespace zendor::comments
