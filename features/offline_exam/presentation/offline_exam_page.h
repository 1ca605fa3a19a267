#pragma once

#include "core/base/guarded_task.h"
#include "core/base/widget_clock.h"
#include "features/offline_exam/presentation/offline_exam_state.h"

#include <QWidget>

#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace zendor {
class AppUtil;
class VerticalStepper;
} // namespace zendor

namespace zendor::offline_exam {

class OfflineExamController;

// Step one of an offline exam, the body of the exams tab's offline page: a major, then its
// courses, then "مرحله بعد" to the builder.
class OfflineExamPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds stepDelay{300};

    OfflineExamPage(std::shared_ptr<OfflineExamController> controller, std::shared_ptr<AppUtil> appUtil,
                    WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
    ~OfflineExamPage() override;

    VerticalStepper* stepper() const { return stepper_; }

private:
    void onState(const OfflineExamState& state);
    void showSteps(const OfflineExamState& state);
    void fillMajors();
    void fillCourses();
    // A fresh content for the step; its rows go in its layout.
    QWidget* newStepContent(int index);
    void chooseMajor(question_bank::OptionalId majorId);
    GuardedTask<void> leaveStep();

    std::shared_ptr<OfflineExamController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    WidgetClock& clock_;
    std::unique_ptr<WidgetTimer> stepTimer_;
    QStackedLayout* stack_ = nullptr;
    VerticalStepper* stepper_ = nullptr;
    bool leaving_ = false;
};

} // namespace zendor::offline_exam
