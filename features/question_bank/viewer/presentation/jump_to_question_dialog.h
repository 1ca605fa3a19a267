#pragma once

#include "core/base/widget_clock.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zendor {
class BottomSheetRoute;
} // namespace zendor

namespace zendor::question_bank {

// The typed text of one jump sheet. It outlives the sheet by kDisposeDelay, so nothing that
// still reads it while the sheet goes away finds it gone.
class JumpTextController : public QObject {
    Q_OBJECT
public:
    QString text;
};

// The number typed into the jump sheet: Persian and Arabic-Indic digits read as Latin ones;
// 1 when the text is not a whole number (empty included).
int parseJumpNumber(const QString& text);

// Asks for a question number in a bottom sheet; "تایید" (or Enter) closes it and hands the
// number to onJump. The pages turn the number into an index themselves.
class JumpToQuestionDialog {
public:
    static constexpr std::chrono::milliseconds kDisposeDelay{800};

    JumpToQuestionDialog(QWidget* context, std::function<void(int)> onJump, WidgetClock& clock = WidgetClock::system());

    // Opens the sheet and returns at once; none when the context is gone.
    BottomSheetRoute* showJumpToQuestionSheet();
    // The text controller of the last sheet opened, while it lives.
    std::weak_ptr<JumpTextController> lastController() const { return lastController_; }

private:
    QPointer<QWidget> context_;
    std::function<void(int)> onJump_;
    WidgetClock& clock_;
    std::weak_ptr<JumpTextController> lastController_;
};

} // namespace zendor::question_bank
