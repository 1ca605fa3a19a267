#pragma once

#include "features/question_bank/review/presentation/review_controller.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QVBoxLayout;

namespace zendor {
class AppPreferences;
class AppUtil;
class VerticalStepper;
class WidgetClock;
class WidgetTimer;
} // namespace zendor

namespace zendor::question_bank {

// What the page works with; the clock is the system's when null.
struct ReviewSetupPageServices {
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<AppPreferences> preferences;
    WidgetClock* clock = nullptr;
};

// The review tab's wizard: major, course, package and method, then "شروع" opens the review
// player (asking first when a review of that package and method was left unfinished).
class ReviewSetupPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAdvanceDelay{300};

    ReviewSetupPage(std::shared_ptr<ReviewController> controller, ReviewSetupPageServices services);
    ~ReviewSetupPage() override;

    VerticalStepper* stepper() const { return stepper_; }
    QAbstractButton* startButton() const { return startButton_; }
    void startReview();

private:
    void onState(const ReviewState& state);
    void buildBody(const ReviewState& state);
    void showSteps(const ReviewState& state);
    void rebuildStep(int step, const ReviewState& state);
    QWidget* choiceList(int step, const ReviewState& state);
    void advanceLater(int step);
    void openReview(const ReviewStart& start, bool restart);

    std::shared_ptr<ReviewController> controller_;
    ReviewSetupPageServices services_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    VerticalStepper* stepper_ = nullptr;
    QAbstractButton* startButton_ = nullptr;
    std::unique_ptr<WidgetTimer> advance_;
    bool starting_ = false;
};

} // namespace zendor::question_bank
