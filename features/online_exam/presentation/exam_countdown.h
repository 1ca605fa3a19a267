#pragma once

#include "core/base/widget_clock.h"
#include "features/online_exam/domain/exam_clock.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zendor::online_exam {

// "hh:mm:ss" of a duration, hours not wrapped at a day (49:05:09); negative counts as zero.
QString countdownText(std::chrono::milliseconds left);

// A 1 s countdown towards a time on the exam clock. Each tick reads the clock again, so a
// late tick shows the real time left; at no whole second left it stops and reports the end.
class ExamCountdown {
public:
    struct Hooks {
        std::function<void(const QString& text)> tick;
        std::function<void()> timeIsUp;
    };

    ExamCountdown(const ExamClock& examClock, WidgetClock& widgetClock, std::optional<QString> target, Hooks hooks);

    [[nodiscard]] std::chrono::milliseconds timeLeft() const;
    [[nodiscard]] bool isRunning() const { return timer_ != nullptr; }

private:
    void scheduleTick();
    void onTick();

    const ExamClock& examClock_;
    WidgetClock& widgetClock_;
    std::optional<QDateTime> target_;
    Hooks hooks_;
    std::unique_ptr<WidgetTimer> timer_;
};

} // namespace zendor::online_exam
