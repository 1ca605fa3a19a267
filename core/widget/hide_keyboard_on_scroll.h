#pragma once

#include "core/base/widget_clock.h"

#include <chrono>
#include <functional>

class QAbstractScrollArea;
class QScrollBar;

namespace zendor {

// The on-screen keyboard as the keyboard guard sees it.
struct KeyboardPort {
    // The keyboard's height in physical pixels (0 when hidden).
    std::function<double()> bottomInset;
    std::function<void()> hide;

    // The platform's input method.
    static KeyboardPort system();
};

inline constexpr std::chrono::milliseconds kKeyboardGuard{500};

// On every scroll of the list, hides the on-screen keyboard when it is shown, at most once per
// 500 ms; each call has its own guard.
void hideKeyboardOnScroll(QAbstractScrollArea* list, KeyboardPort keyboard = KeyboardPort::system(),
                          WidgetClock& clock = WidgetClock::system());
void hideKeyboardOnScroll(QScrollBar* scrollBar, KeyboardPort keyboard = KeyboardPort::system(),
                          WidgetClock& clock = WidgetClock::system());

} // namespace zendor
