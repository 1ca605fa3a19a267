#pragma once

#include "core/widget/widget_clock.h"
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_controller.h"
#include "features/question_bank/viewer/presentation/question_display.h"
#include "features/question_bank/viewer/presentation/question_view.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace zendor {

class IconButton;
class JumpToQuestionDialog;
class LoadingIndicator;
class QuestionNavigationBar;
class QuestionPager;
class RetryButton;
class TextLabel;

// "/subscriptionReviewTestPackagePage": a subscribed package's questions, one per page, fetched
// at every opening and never stored.
class SubscriptionReviewTestPackagePage : public QWidget {
    Q_OBJECT
public:
    inline static const QString kLoadFailedText = QStringLiteral("دریافت سوالات با شکست مواجه شد");

    SubscriptionReviewTestPackagePage(std::shared_ptr<SubscriptionReviewTestPackageController> controller,
                                      std::optional<QString> title, qint64 testPackageId, qint64 categoryId,
                                      ServiceLocator& locator = ServiceLocator::instance(),
                                      WidgetClock& clock = WidgetClock::system());
    ~SubscriptionReviewTestPackagePage() override;

    IconButton* showAnswerButton() const { return showAnswer_; }
    QuestionPager* pager() const { return pager_; }
    // None while loading.
    QuestionNavigationBar* navigationBar() const { return bar_; }
    LoadingIndicator* loadingIndicator() const { return loading_; }
    TextLabel* failureText() const { return failureText_; }
    RetryButton* retryButton() const { return retry_; }
    JumpToQuestionDialog& jumpDialog() const { return *jump_; }

private:
    QWidget* buildBody(QWidget* parent);
    QWidget* buildFailure(QWidget* parent);
    void load();
    void syncBody(const SubscriptionReviewTestPackageState& state);
    void syncBar(const SubscriptionReviewTestPackageState& state);
    QuestionViewInputs questionInputs(int index) const;

    std::shared_ptr<SubscriptionReviewTestPackageController> controller_;
    const qint64 testPackageId_;
    const qint64 categoryId_;
    std::shared_ptr<AppPreferences> preferences_;
    std::shared_ptr<ImageCacheService> images_;
    // The state the pages show (the controller's may be newer until its signal arrives).
    SubscriptionReviewTestPackageState shown_;
    std::unique_ptr<JumpToQuestionDialog> jump_;
    IconButton* showAnswer_ = nullptr;
    QStackedLayout* body_ = nullptr;
    LoadingIndicator* loading_ = nullptr;
    QuestionPager* pager_ = nullptr;
    QWidget* failure_ = nullptr;
    TextLabel* failureText_ = nullptr;
    RetryButton* retry_ = nullptr;
    QVBoxLayout* barHolder_ = nullptr;
    QuestionNavigationBar* bar_ = nullptr;
};

} // namespace zendor
