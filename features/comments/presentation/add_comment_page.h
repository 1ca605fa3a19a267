#pragma once

#include "core/base/service_locator.h"
#include "features/comments/presentation/comment_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;

namespace zendor {

class AppPreferences;
class AppTextField;
class AppUtil;
class ImageCacheService;
class StarRatingBar;
class SubmitButton;
class TextLabel;

namespace comments {

class UserAvatar;

// "/addCommentPage" [package id, the user's earlier rating or none, title or none]: writes a
// comment with a rating. With an earlier rating (1–5) the stars only show it.
class AddCommentPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 500;

    struct Services {
        std::shared_ptr<AppUtil> appUtil;
        std::shared_ptr<ImageCacheService> imageCache;
        std::shared_ptr<AppPreferences> preferences;

        static Services from(ServiceLocator& locator);
    };

    AddCommentPage(std::shared_ptr<CommentController> controller, qint64 quizPackageId,
                   std::optional<double> earlierRating, std::optional<QString> title, Services services,
                   QWidget* parent = nullptr);

    AppTextField* bodyField() const { return body_; }
    StarRatingBar* stars() const { return stars_; }
    SubmitButton* submitButton() const { return submit_; }
    TextLabel* counter() const { return counter_; }
    TextLabel* nameLabel() const { return name_; }
    UserAvatar* avatar() const { return avatar_; }

    void submit();

private:
    // The stored profile's name and picture, read again whenever it is written.
    void showProfile();
    void onState(const CommentState& state);

    std::shared_ptr<CommentController> controller_;
    Services services_;
    const qint64 quizPackageId_;
    const std::optional<double> earlierRating_;
    double chosenRating_ = 0;
    AppTextField* body_ = nullptr;
    StarRatingBar* stars_ = nullptr;
    SubmitButton* submit_ = nullptr;
    TextLabel* counter_ = nullptr;
    TextLabel* name_ = nullptr;
    QHBoxLayout* header_ = nullptr;
    UserAvatar* avatar_ = nullptr;
    std::optional<QString> avatarUrl_;
};

} // namespace comments
} // namespace zendor
