#pragma once

#include <QString>

class QWidget;

namespace zendor {

// What the kit asks of the navigator that shows a page; the navigator, above the kit, is one.
class PageStack {
public:
    // The stack that shows context, or null.
    static PageStack* of(const QWidget* context);

    // Pops `page`, or puts `fallbackRoute` in its place when nothing lies below it.
    virtual void leavePage(const QWidget& page, const QString& fallbackRoute) = 0;

protected:
    PageStack() = default;
    PageStack(const PageStack&) = default;
    PageStack& operator=(const PageStack&) = default;
    ~PageStack() = default;
};

} // namespace zendor
