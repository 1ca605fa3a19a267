/*
 * Builds the form for a new comment and drives its sending. The constructor lays out the profile
 * header, stars, text field, counter and button, then listens to the controller. submit() checks
 * the text and the rating before it starts addComment; the outcome returns through onState(),
 * which reports a failure or announces success and closes the page. Name and picture come from the
 * stored preferences and are read again when the stored profile changes.
 */
#include "features/comments/presentation/add_comment_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/logo_background.h"
#include "core/widget/scroll_body.h"
#include "core/widget/star_rating_bar.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/comments/presentation/comment_page.h"
#include "features/comments/presentation/comment_texts.h"
#include "features/comments/presentation/user_avatar.h"
#include "features/profile/api/data/user_details.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::comments {
namespace {

constexpr double kRatingStarSize = 28;

// Only a rating a user could have given counts as one.
std::optional<double> validRating(std::optional<double> rating)
{
    // Both ends are included. A rating of 0 becomes none, which leaves the stars open to input;
    // 3.5 is kept and locks them.
    if (rating && *rating >= 1 && *rating <= StarRatingBar::kStarCount)
        return rating;
    return std::nullopt;
}

QString counterText(qsizetype length)
{
    // For 12 characters this gives 12/500. The length counts UTF-16 units, so an emoji stored as a
    // surrogate pair counts as two.
    return QString::number(length) + u'/' + QString::number(AddCommentPage::kMaxLength);
}

} // namespace

AddCommentPage::Services AddCommentPage::Services::from(ServiceLocator& locator)
{
    return {locator.get<AppUtil>(), locator.get<ImageCacheService>(), locator.get<AppPreferences>()};
}

AddCommentPage::AddCommentPage(std::shared_ptr<CommentController> controller, qint64 quizPackageId,
                               std::optional<double> earlierRating, std::optional<QString> title, Services services,
                               QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      services_(std::move(services)),
      quizPackageId_(quizPackageId),
      earlierRating_(validRating(earlierRating))
{
    setObjectName(QStringLiteral("addCommentPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->setSpacing(Spacing::none);
    CustomAppBarOptions bar;
    // Only a missing title falls back to the default; an empty one is used as it is.
    bar.title = appBarTitle(title.value_or(comment_texts::addTitle), this);
    page->addWidget(new CustomAppBar(bar, this));

    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, this);
    auto* body = new LogoBackground(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(Spacing::all(Spacing::px20));
    column->setSpacing(Spacing::px16);

    header_ = new QHBoxLayout;
    header_->setSpacing(Spacing::px10);
    auto* names = new QVBoxLayout;
    name_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, body);
    names->addWidget(name_);
    auto* notice = new TextLabel(
        comment_texts::publicNotice, [](const AppTextStyles& s) { return s.px12; }, body);
    notice->setWordWrap(true);
    names->addWidget(notice);
    header_->addLayout(names, 1);
    column->addLayout(header_);
    // Needs name_ and header_ to exist, as it writes to both. This first call also creates the
    // avatar.
    showProfile();
    // The start-up refresh may store the profile while the page is open.
    profile::onStoredProfile(this, [this] { showProfile(); });

    stars_ = new StarRatingBar(earlierRating_.value_or(0), body);
    stars_->setStarSize(kRatingStarSize);
    stars_->setInteractive(!earlierRating_);
    // This signal is the only writer of chosenRating_, which starts at 0, so 0 means that no star
    // has been chosen yet.
    connect(stars_, &StarRatingBar::ratingChanged, this, [this](double rating) { chosenRating_ = rating; });
    column->addWidget(stars_, 0, Qt::AlignHCenter);

    AppTextFieldOptions field;
    field.keyboardType = KeyboardType::multiline;
    field.label = comment_texts::bodyLabel;
    field.prefixIconAsset = QStringLiteral("assets/images/ic_comment.svg");
    field.minLines = 1;
    field.maxLines = 5;
    field.maxLength = kMaxLength;
    body_ = new AppTextField(field, body);
    body_->setAccessibleName(comment_texts::bodyLabel);
    column->addWidget(body_);
    counter_ = new TextLabel(
        counterText(0), [](const AppTextStyles& s) { return s.px12; }, body);
    counter_->setLayoutDirection(Qt::LeftToRight);
    connect(body_, &AppTextField::textChanged, counter_,
            [this](const QString& text) { counter_->setText(counterText(text.size())); });
    column->addWidget(counter_, 0, Qt::AlignTrailing);

    submit_ = new SubmitButton({.title = comment_texts::submit, .onPressed = [this] { submit(); }}, body);
    column->addWidget(submit_);
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // Registered last because onState() uses submit_, which has to exist before the first state
    // arrives.
    controller_->listen(this, [this](const CommentState& state) { onState(state); });
}

// Fills the header from the stored profile and rebuilds the avatar only when the picture has
// changed. Without a stored profile the name is cleared and the avatar gets no picture.
void AddCommentPage::showProfile()
{
    const std::optional<profile::ProfileModel> profile = profile::getUserDetails(*services_.preferences);
    name_->setText(profile ? fullName(*profile) : QString());
    const std::optional<QString> picture = profile ? profile->profileImage : std::nullopt;
    // The avatar_ check matters on the first run: with no picture stored, picture and avatarUrl_
    // are both none and compare equal, so without it no avatar would ever be made.
    if (avatar_ && picture == avatarUrl_)
        return;
    avatarUrl_ = picture;
    // On the first run this deletes null, which does nothing. Later, deleting the widget also
    // takes it out of the layout, so the new avatar gets position 0, ahead of the name column.
    delete avatar_;
    avatar_ = new UserAvatar(*services_.imageCache, picture, name_->parentWidget());
    header_->insertWidget(0, avatar_);
    // A child created under an already visible parent starts hidden, so a replacement made while
    // the page is open has to be shown explicitly.
    avatar_->show();
}

void AddCommentPage::submit()
{
    // Text of spaces alone trims to nothing and counts as missing. The trimmed text is also what
    // is sent.
    const QString text = body_->text().trimmed();
    if (text.isEmpty()) {
        services_.appUtil->showSnackBar(this, comment_texts::bodyMissing);
        return;
    }
    // An earlier rating wins: with 4 given before, 4 is sent again. With no earlier rating and no
    // star chosen the value is 0, and the user is asked for a rating instead.
    const double rating = earlierRating_.value_or(chosenRating_);
    if (rating == 0) {
        services_.appUtil->showSnackBar(this, comment_texts::ratingMissing);
        return;
    }
    // Nothing here waits for the task; its progress and outcome arrive through onState().
    startDetached(controller_->addComment(text, quizPackageId_, rating));
}

void AddCommentPage::onState(const CommentState& state)
{
    // Set on every state, so the button leaves its loading look after a failure as well as after a
    // success.
    submit_->setLoading(state.is<comment_state::loading>());
    // The response's content is not examined: any onResponse from this controller is taken as the
    // sent comment.
    if (state.is<comment_state::onResponse>()) {
        services_.appUtil->showSnackBar(this, comment_texts::sent);
        // With no navigator found, the message is still shown and the page stays open.
        if (AppNavigator* navigator = AppNavigator::of(this))
            navigator->closePage(this);
    } else if (const auto* failed = state.as<comment_state::onError>()) {
        services_.appUtil->showFailureMessage(this, failed->error.error());
    }
}

} // namespace zendor::comments

#include "moc_add_comment_page.cpp"
