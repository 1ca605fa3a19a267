#pragma once

#include "features/comments/domain/comment_entities.h"

#include <QWidget>

namespace zendor {

class ImageCacheService;
class StarRatingBar;
class TextLabel;

namespace comments {

class UserAvatar;

// One comment as a card: the author's avatar, name, stars and date, then the body.
class CommentListItem : public QWidget {
    Q_OBJECT
public:
    CommentListItem(const CommentListDataEntity& comment, ImageCacheService& imageCache, QWidget* parent = nullptr);

    UserAvatar* avatar() const { return avatar_; }
    TextLabel* nameLabel() const { return name_; }
    StarRatingBar* stars() const { return stars_; }
    TextLabel* dateLabel() const { return date_; }
    TextLabel* bodyLabel() const { return body_; }

private:
    UserAvatar* avatar_;
    TextLabel* name_;
    StarRatingBar* stars_;
    TextLabel* date_;
    TextLabel* body_;
};

} // namespace comments
} // namespace zendor
