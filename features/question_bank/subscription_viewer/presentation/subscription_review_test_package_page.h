/*
 * Declares a widget that shows the questions of one test package, chosen by a package id and a
 * category id, through a QuestionPlayer, with separate widgets for loading and for failure with a
 * retry button. The shared controller is the source of the state; the page keeps its own copy in
 * shown_, and the two sync methods each take a state as argument. The public accessors hand out
 * the inner widgets, some held here and some reached through the player.
 */
#pragma once

#include "core/base/widget_clock.h"
#include "features/question_bank/api/presentation/question_display.h"
#include "features/question_bank/api/presentation/question_player.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace zendor {
class IconButton;
class LoadingIndicator;
class RetryButton;
class TextLabel;
} // namespace zendor

namespace zendor::question_bank {

// "/subscriptionReviewTestPackagePage": a subscribed package's questions, one per page, fetched
// at every opening and never stored.
class SubscriptionReviewTestPackagePage : public QWidget {
    Q_OBJECT
public:
    inline static const QString kLoadFailedText = QStringLiteral("دریافت سوالات با شکست مواجه شد");

    SubscriptionReviewTestPackagePage(std::shared_ptr<SubscriptionReviewTestPackageController> controller,
                                      std::optional<QString> title, qint64 testPackageId, qint64 categoryId,
                                      ServiceLocator& locator, WidgetClock& clock = WidgetClock::system());
    ~SubscriptionReviewTestPackagePage() override;

    IconButton* showAnswerButton() const { return showAnswer_; }
    // Goes through player_ without a null check, as navigationBar and jumpDialog do, so it may be
    // called only once the player exists.
    QuestionPager* pager() const { return player_->pager(); }
    // None while loading.
    QuestionNavigationBar* navigationBar() const { return player_->navigationBar(); }
    LoadingIndicator* loadingIndicator() const { return loading_; }
    TextLabel* failureText() const { return failureText_; }
    RetryButton* retryButton() const { return retry_; }
    JumpToQuestionDialog& jumpDialog() const { return player_->jumpDialog(); }

private:
    QWidget* buildLoading(QWidget* parent);
    QWidget* buildFailure(QWidget* parent);
    void load();
    void syncBody(const SubscriptionReviewTestPackageState& state);
    void syncBar(const SubscriptionReviewTestPackageState& state);
    QuestionViewInputs questionInputs(int index) const;

    std::shared_ptr<SubscriptionReviewTestPackageController> controller_;
    // Both ids are const: a page stays with one package and category for its whole life, and
    // another package needs another page.
    const qint64 testPackageId_;
    const qint64 categoryId_;
    std::shared_ptr<AppPreferences> preferences_;
    std::shared_ptr<ImageCacheService> images_;
    // The state the pages show (the controller's may be newer until its signal arrives).
    SubscriptionReviewTestPackageState shown_;
    // A plain pointer that starts as null, like the ones below; it does not own its widget.
    IconButton* showAnswer_ = nullptr;
    QuestionPlayer* player_ = nullptr;
    LoadingIndicator* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    TextLabel* failureText_ = nullptr;
    RetryButton* retry_ = nullptr;
};

} // namespace zendor::question_bank
