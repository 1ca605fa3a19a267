/*
 * Finds the nearest PageStack by walking up from a widget, itself included, through its parents.
 */
#include "core/widget/page_stack.h"

#include <QWidget>

namespace zendor {

PageStack* PageStack::of(const QWidget* context)
{
    for (const QWidget* at = context; at; at = at->parentWidget()) {
        // PageStack is no QWidget, so only a widget whose class also derives from it matches.
        if (auto* stack = dynamic_cast<PageStack*>(const_cast<QWidget*>(at)))
            return stack;
    }
    return nullptr;
}

} // namespace zendor
