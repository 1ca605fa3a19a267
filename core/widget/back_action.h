#pragma once

#include <functional>

class QWidget;

namespace zendor {

// Makes `action` the page's way of leaving on the back action (Escape wherever the focus is in
// the window, or the navigator's back), in place of a plain pop. A page is built before its
// route holds it, so the action is set on the page's RouteScope when the page is first shown;
// it is never run after the page is gone.
void setPageBackAction(QWidget& page, std::function<void()> action);

} // namespace zendor
