/*
 * Listens to a scroll bar's value and hides the keyboard when its inset is above zero and no guard
 * timer is running. The connection's lambda shares ownership of its Guard, which therefore lives
 * as long as the connection; the clock is held by reference and must outlive it.
 */
#include "core/widget/hide_keyboard_on_scroll.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollBar>

#include <memory>

namespace zendor {
namespace {

struct Guard {
    std::unique_ptr<WidgetTimer> timer;
    bool set() const { return timer && timer->isActive(); }
};

} // namespace

KeyboardPort KeyboardPort::system()
{
    return KeyboardPort{
        .bottomInset =
            [] {
                const QInputMethod* input = QGuiApplication::inputMethod();
                return input->isVisible() ? input->keyboardRectangle().height() : 0.0;
            },
        .hide = [] { QGuiApplication::inputMethod()->hide(); },
    };
}

void hideKeyboardOnScroll(QScrollBar* scrollBar, KeyboardPort keyboard, WidgetClock& clock)
{
    auto guard = std::make_shared<Guard>();
    QObject::connect(scrollBar, &QScrollBar::valueChanged, scrollBar, [guard, keyboard, &clock](int) {
        if (keyboard.bottomInset() <= 0 || guard->set())
            return;
        keyboard.hide();
        // The callback is empty because set() only asks whether the timer still runs: after a
        // hide, a scroll at 200 ms is ignored.
        guard->timer = clock.startOneShot(kKeyboardGuard, [] {});
    });
}

void hideKeyboardOnScroll(QAbstractScrollArea* list, KeyboardPort keyboard, WidgetClock& clock)
{
    hideKeyboardOnScroll(list->verticalScrollBar(), std::move(keyboard), clock);
}

} // namespace zendor
