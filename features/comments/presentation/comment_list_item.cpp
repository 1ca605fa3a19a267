/*
 * Lays one comment out as a card: the avatar, beside it the name above a line of stars and date,
 * and the body below across the full width. The values are read once in the constructor, so a
 * changed comment needs a new item. Missing texts become empty labels.
 */
#include "features/comments/presentation/comment_list_item.h"

#include "core/utils/bidi.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/star_rating_bar.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/comments/presentation/user_avatar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::comments {
namespace {

constexpr double kStarSize = 28;

} // namespace

CommentListItem::CommentListItem(const CommentListDataEntity& comment, ImageCacheService& imageCache, QWidget* parent)
    : QWidget(parent)
{
    auto* card = new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners::all(10), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    outer->addWidget(card);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::all(Spacing::px12));
    column->setSpacing(Spacing::px8);
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::px10);
    avatar_ = new UserAvatar(imageCache, comment.user.profileImage, card);
    // Keeps the avatar at the top of the row when the author column is taller.
    row->addWidget(avatar_, 0, Qt::AlignTop);
    auto* author = new QVBoxLayout;
    name_ = new TextLabel(
        comment.user.fullName.value_or(QString()), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, card);
    author->addWidget(name_);
    auto* ratingLine = new QHBoxLayout;
    // A comment without a rating is drawn with 0 stars, just like one rated 0.
    stars_ = new StarRatingBar(comment.userStar.value_or(0), card);
    stars_->setStarSize(kStarSize);
    ratingLine->addWidget(stars_);
    // Right-to-left text can reorder the digit groups of a date-time, hence leftToRight() around
    // it.
    date_ = new TextLabel(
        leftToRight(comment.created.value_or(QString())), [](const AppTextStyles& s) { return s.px12; }, card);
    date_->setObjectName(QStringLiteral("commentDate"));
    ratingLine->addWidget(date_);
    // Takes up the spare width, so the stars and the date stay together at the start of the line.
    ratingLine->addStretch(1);
    author->addLayout(ratingLine);
    row->addLayout(author, 1);
    column->addLayout(row);
    body_ = new TextLabel(
        comment.body.value_or(QString()), [](const AppTextStyles& s) { return s.px14; }, card);
    // Without wrapping, a long comment would run on in one line and push the card wider.
    body_->setWordWrap(true);
    column->addWidget(body_);
}

} // namespace zendor::comments

#include "moc_comment_list_item.cpp"
