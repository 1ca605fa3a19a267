#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_page.h"

#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/presentation/question_player.h"

#include <QVBoxLayout>

namespace zendor::question_bank {
namespace {

constexpr int kLoadingSize = 40;
const QString kShowAnswerName = QStringLiteral("نمایش پاسخ");

// Falls back to the general text in three cases: no failure, a failure without an error, and an
// error for which failureMessage has no text.
QString failureTextOf(const std::optional<DataFailed>& failure)
{
    const std::optional<QString> message =
        failure && failure->error() ? AppUtil::failureMessage(*failure->error()) : std::nullopt;
    return message.value_or(SubscriptionReviewTestPackagePage::kLoadFailedText);
}

} // namespace

SubscriptionReviewTestPackagePage::SubscriptionReviewTestPackagePage(
    std::shared_ptr<SubscriptionReviewTestPackageController> controller, std::optional<QString> title,
    qint64 testPackageId, qint64 categoryId, ServiceLocator& locator, WidgetClock& clock)
    : controller_(std::move(controller)),
      testPackageId_(testPackageId),
      categoryId_(categoryId),
      preferences_(locator.get<AppPreferences>()),
      images_(locator.get<ImageCacheService>())
{
    setObjectName(QStringLiteral("subscriptionReviewTestPackagePage"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->setSpacing(Spacing::none);
    showAnswer_ = new IconButton(
        QStringLiteral("assets/images/ic_check_answer.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24));
    showAnswer_->setObjectName(QStringLiteral("showAnswer"));
    showAnswer_->setAccessibleName(kShowAnswerName);
    showAnswer_->setToolTip(kShowAnswerName);
    connect(showAnswer_, &QAbstractButton::clicked, this,
            [this] { controller_->add(subscription_review_test_package_event::showAnswer{}); });
    auto* titleLabel = new TextLabel(title.value_or(QString()), [](const AppTextStyles& s) { return s.px15; });
    page->addWidget(new CustomAppBar({.title = titleLabel, .action = showAnswer_}, this));

    player_ = new QuestionPlayer({.services = {*preferences_, *images_}, .clock = clock}, this);
    page->addWidget(player_, 1);
    connect(player_, &QuestionPlayer::pageChanged, this, [this](int index) {
        controller_->add(subscription_review_test_package_event::goToQuestion{.questionNumber = index});
    });
    // Added before the listeners and the first syncBody, which use the widgets created here.
    player_->addStandIn(buildLoading(player_));
    player_->addStandIn(buildFailure(player_));

    controller_->listen(this, [this](const SubscriptionReviewTestPackageState& state) { syncBody(state); });
    // The bar ignores the other statuses. As failed is not among them, a bar removed when loading
    // began stays away if the load fails.
    controller_->listenWhen(this,
                            whenStatus(SubscriptionReviewTestPackageStatus::goToQuestion,
                                       SubscriptionReviewTestPackageStatus::loadingQuestions,
                                       SubscriptionReviewTestPackageStatus::loadedQuestions),
                            [this](const SubscriptionReviewTestPackageState& state) { syncBar(state); });
    // Draws the state the controller already holds; the load below then brings the next ones.
    syncBody(controller_->state());
    syncBar(controller_->state());
    load();
}

SubscriptionReviewTestPackagePage::~SubscriptionReviewTestPackagePage() = default;

// Returns the area around the indicator but stores just the indicator in loading_; syncBody gets
// back to the area through its parent, so the indicator must stay a direct child of it.
QWidget* SubscriptionReviewTestPackagePage::buildLoading(QWidget* parent)
{
    auto* loadingArea = new QWidget(parent);
    auto* centre = new QVBoxLayout(loadingArea);
    loading_ = new LoadingIndicator(kLoadingSize, kLoadingSize, loadingArea);
    centre->addWidget(loading_, 0, Qt::AlignCenter);
    return loadingArea;
}

// Unlike the loading area, the whole widget is kept in failure_, because syncBody shows it by that
// pointer.
QWidget* SubscriptionReviewTestPackagePage::buildFailure(QWidget* parent)
{
    failure_ = new QWidget(parent);
    failure_->setObjectName(QStringLiteral("loadFailure"));
    auto* centre = new QVBoxLayout(failure_);
    centre->setContentsMargins(QuestionPlayer::kSidePadding, Spacing::none, QuestionPlayer::kSidePadding,
                               Spacing::none);
    centre->addStretch(1);
    failureText_ = new TextLabel(
        kLoadFailedText, [](const AppTextStyles& s) { return s.px14; }, failure_);
    failureText_->setAlignment(Qt::AlignCenter);
    failureText_->setWordWrap(true);
    centre->addWidget(failureText_);
    // The callback reads retry_ at the press, when the assignment is long done. The button is
    // enabled again by syncBody when the next failure arrives.
    retry_ = new RetryButton(
        [this] {
            // Gone at once, so a second press before the loading state arrives starts nothing.
            retry_->setEnabled(false);
            load();
        },
        failure_);
    centre->addWidget(retry_, 0, Qt::AlignCenter);
    centre->addStretch(1);
    return failure_;
}

// Used for the first load and for each retry; the ids stay as given at construction, so a retry
// asks for the same package.
void SubscriptionReviewTestPackagePage::load()
{
    controller_->add(subscription_review_test_package_event::loadTestItems{.testPackageId = testPackageId_,
                                                                           .categoryId = categoryId_});
}

void SubscriptionReviewTestPackagePage::syncBody(const SubscriptionReviewTestPackageState& state)
{
    // The spinner is for a load with nothing to show yet. During a reload items is still present,
    // so the code goes on to the pages and the old questions stay visible.
    if (state.status == SubscriptionReviewTestPackageStatus::loadingQuestions && !state.items) {
        player_->showStandIn(loading_->parentWidget());
        return;
    }
    // Needs a failure object: a failed state without one, such as showAnswer with no question at
    // the current place, leaves the pages on screen.
    if (state.status == SubscriptionReviewTestPackageStatus::failed && state.failure) {
        failureText_->setText(failureTextOf(state.failure));
        // Undoes the disabling done by the last press, so the user can try again.
        retry_->setEnabled(true);
        player_->showStandIn(failure_);
        return;
    }
    // Must precede showQuestions, whose callback reads shown_. The two branches above return
    // first, so a spinner or a failure notice leaves it unchanged.
    shown_ = state;
    player_->showQuestions({.identity = state.items ? &state.items->toVector() : nullptr,
                            .count = state.items ? static_cast<int>(state.items->size()) : 0},
                           [this](int index) { return questionInputs(index); });
    // The player is moved only after a load; on goToQuestion the number came from the player's own
    // page change.
    if (state.status == SubscriptionReviewTestPackageStatus::loadedQuestions)
        player_->followPlace(state.questionNumber);
}

// Requires shown_.items, which holds because the count is 0 without a list. Just the answer
// callback is passed, so these pages send no favourite change.
QuestionViewInputs SubscriptionReviewTestPackagePage::questionInputs(int index) const
{
    return reviewQuestionInputs(
        shown_.items->at(static_cast<std::size_t>(index)), index, reviewedAnswerOf(shown_), [this](qint64 value) {
            controller_->add(subscription_review_test_package_event::answer{.groupValue = value});
        });
}

// The bar goes away for every load, even a reload that keeps its pages. Afterwards an absent list
// gives no count, as opposed to 0 for an empty one.
void SubscriptionReviewTestPackagePage::syncBar(const SubscriptionReviewTestPackageState& state)
{
    if (state.status == SubscriptionReviewTestPackageStatus::loadingQuestions)
        player_->removeBar();
    else
        player_->showBar(state.questionNumber, state.items ? std::optional<qint64>(state.items->size()) : std::nullopt);
}

} // namespace zendor::question_bank

#include "moc_subscription_review_test_package_page.cpp"
