#pragma once

#include "core/base/widget_clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace zendor::question_bank {

// Turns a press held for half a second, a right click, or the Menu key on `target` into one
// call of onLongPress. The release that ends a long press is swallowed, so it is not a tap too.
class LongPress : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHoldTime{500};

    LongPress(QWidget* target, std::function<void()> onLongPress, WidgetClock& clock = WidgetClock::system());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();

    std::function<void()> onLongPress_;
    WidgetClock& clock_;
    std::unique_ptr<WidgetTimer> hold_;
    bool fired_ = false;
};

} // namespace zendor::question_bank
