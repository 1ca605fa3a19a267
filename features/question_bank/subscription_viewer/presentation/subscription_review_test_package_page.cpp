#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_page.h"

#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/logo_background.h"
#include "core/widget/retry_button.h"
#include "core/widget/text_label.h"
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"
#include "features/question_bank/viewer/presentation/question_pager.h"
#include "features/question_bank/viewer/presentation/question_view.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor {
namespace {

constexpr int kSidePadding = 24;
constexpr int kLoadingSize = 40;
const QString kShowAnswerName = QStringLiteral("نمایش پاسخ");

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
    jump_ = std::make_unique<JumpToQuestionDialog>(
        this, [this](int number) { pager_->jumpToNumber(number); }, clock);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    showAnswer_ = new IconButton(
        QStringLiteral("assets/images/ic_check_answer.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24));
    showAnswer_->setObjectName(QStringLiteral("showAnswer"));
    showAnswer_->setAccessibleName(kShowAnswerName);
    showAnswer_->setToolTip(kShowAnswerName);
    connect(showAnswer_, &QAbstractButton::clicked, this,
            [this] { controller_->add(subscription_review_test_package_event::showAnswer{}); });
    auto* titleLabel = new TextLabel(title.value_or(QString()), [](const AppTextStyles& s) { return s.px15; });
    page->addWidget(new CustomAppBar({.title = titleLabel, .action = showAnswer_}, this));

    auto* background = new LogoBackground(this);
    page->addWidget(background, 1);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBody(background), 1);
    barHolder_ = new QVBoxLayout;
    barHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(barHolder_);

    controller_->listen(this, [this](const SubscriptionReviewTestPackageState& state) { syncBody(state); });
    controller_->listenWhen(this,
                            whenStatus(SubscriptionReviewTestPackageStatus::goToQuestion,
                                       SubscriptionReviewTestPackageStatus::loadingQuestions,
                                       SubscriptionReviewTestPackageStatus::loadedQuestions),
                            [this](const SubscriptionReviewTestPackageState& state) { syncBar(state); });
    syncBody(controller_->state());
    syncBar(controller_->state());
    load();
}

SubscriptionReviewTestPackagePage::~SubscriptionReviewTestPackagePage() = default;

QWidget* SubscriptionReviewTestPackagePage::buildBody(QWidget* parent)
{
    auto* body = new QWidget(parent);
    body_ = new QStackedLayout(body);
    auto* loadingArea = new QWidget(body);
    auto* centre = new QVBoxLayout(loadingArea);
    loading_ = new LoadingIndicator(kLoadingSize, kLoadingSize, loadingArea);
    centre->addWidget(loading_, 0, Qt::AlignCenter);
    body_->addWidget(loadingArea);
    pager_ = new QuestionPager(WidgetClock::system(), body);
    connect(pager_, &QuestionPager::pageChanged, this, [this](int index) {
        controller_->add(subscription_review_test_package_event::goToQuestion{.questionNumber = index});
    });
    body_->addWidget(pager_);
    body_->addWidget(buildFailure(body));
    return body;
}

QWidget* SubscriptionReviewTestPackagePage::buildFailure(QWidget* parent)
{
    failure_ = new QWidget(parent);
    failure_->setObjectName(QStringLiteral("loadFailure"));
    auto* centre = new QVBoxLayout(failure_);
    centre->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    centre->addStretch(1);
    failureText_ = new TextLabel(
        kLoadFailedText, [](const AppTextStyles& s) { return s.px14; }, failure_);
    failureText_->setAlignment(Qt::AlignCenter);
    failureText_->setWordWrap(true);
    centre->addWidget(failureText_);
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

void SubscriptionReviewTestPackagePage::load()
{
    controller_->add(subscription_review_test_package_event::loadTestItems{.testPackageId = testPackageId_,
                                                                           .categoryId = categoryId_});
}

void SubscriptionReviewTestPackagePage::syncBody(const SubscriptionReviewTestPackageState& state)
{
    if (state.status == SubscriptionReviewTestPackageStatus::loadingQuestions && !state.items) {
        body_->setCurrentWidget(loading_->parentWidget());
        return;
    }
    if (state.status == SubscriptionReviewTestPackageStatus::failed && state.failure) {
        failureText_->setText(failureTextOf(state.failure));
        retry_->setEnabled(true);
        body_->setCurrentWidget(failure_);
        return;
    }
    shown_ = state;
    pager_->showQuestions({.identity = state.items ? &state.items->toVector() : nullptr,
                           .count = state.items ? static_cast<int>(state.items->size()) : 0},
                          [this](int index) { return questionInputs(index); }, {*preferences_, *images_});
    body_->setCurrentWidget(pager_);
    if (state.status == SubscriptionReviewTestPackageStatus::loadedQuestions && state.questionNumber &&
        *state.questionNumber != pager_->currentPage())
        pager_->jumpToNumber(static_cast<int>(*state.questionNumber) + 1);
}

QuestionViewInputs SubscriptionReviewTestPackagePage::questionInputs(int index) const
{
    // The answer and the chosen option belong to the question the state is on.
    const bool concerned = index == shown_.questionNumber.value_or(0);
    return {
        .item = shown_.items->at(static_cast<std::size_t>(index)),
        .groupValue = concerned ? shown_.answer : std::nullopt,
        .correctAnswer = concerned ? shown_.correctAnswer : std::nullopt,
        .answerShown = concerned && shown_.answerShown,
        .useOptionIds = true,
        .onAnswer =
            [this](qint64 value) {
                controller_->add(subscription_review_test_package_event::answer{.groupValue = value});
            },
        .padding = QMargins(kSidePadding, 0, kSidePadding, 0),
    };
}

void SubscriptionReviewTestPackagePage::syncBar(const SubscriptionReviewTestPackageState& state)
{
    delete bar_;
    bar_ = nullptr;
    if (state.status == SubscriptionReviewTestPackageStatus::loadingQuestions)
        return;
    const QuestionBarCounts counts = QuestionPager::barCounts(
        state.questionNumber ? std::optional<int>(static_cast<int>(*state.questionNumber)) : std::nullopt,
        state.items ? std::optional<int>(static_cast<int>(state.items->size())) : std::nullopt);
    bar_ = new QuestionNavigationBar({.current = counts.current,
                                      .total = counts.total,
                                      .onPrevious = [this] { pager_->previous(); },
                                      .onNext = [this] { pager_->next(); },
                                      .onJump = [this] { jump_->showJumpToQuestionSheet(); }},
                                     this);
    barHolder_->addWidget(bar_);
}

} // namespace zendor

#include "moc_subscription_review_test_package_page.cpp"
