/*
 * Builds the widget tree of a page in one pass and hands back pointers to its parts.
 * buildPagedListPage stacks an optional app bar over a body, puts the list into the body or into a
 * holder there, and wires keyboard hiding last because that needs the list's scroll area. The
 * options come by value and are emptied field by field, so a moved field must not be read again
 * further down. The back action built here ends in leavePage, which leaves the decision to the
 * enclosing PageStack.
 */
#include "core/widget/paged_list/paged_list_page.h"

#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/logo_background.h"
#include "core/widget/page_stack.h"
#include "core/widget/theme/app_spacing.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor {
namespace {

CustomAppBar* buildAppBar(QWidget& page, PagedListPageOptions& options)
{
    CustomAppBarOptions bar = std::move(options.appBar);
    // A title widget set by the caller wins over the title text; with neither, the bar is built
    // without one.
    if (!bar.title && !options.title.isEmpty()) {
        TextLabel::StylePicker style = options.titleStyle ? std::move(options.titleStyle) : [](const AppTextStyles& s) {
            return boldTextStyle(s.px16);
        };
        bar.title = new TextLabel(options.title, std::move(style), &page);
    }
    // A non-empty route replaces any onBack already set in appBar. The guarded pointer turns a
    // call made after the page is gone into a no-op.
    if (!options.leaveTo.isEmpty())
        bar.onBack = [self = QPointer<QWidget>(&page), route = options.leaveTo] {
            if (self)
                leavePage(*self, route);
        };
    return new CustomAppBar(std::move(bar), &page);
}

} // namespace

PagedListFrame buildPagedListPage(QWidget& page, PagingControllerBase& paging, PagedListView::ItemBuilder buildItem,
                                  PagedListPageOptions options)
{
    PagedListFrame frame;
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    if (!options.embedded) {
        frame.appBar = buildAppBar(page, options);
        column->addWidget(frame.appBar);
    }
    frame.body = options.embedded ? new QWidget(&page) : new LogoBackground(&page);
    column->addWidget(frame.body, 1);
    frame.bodyLayout = new QVBoxLayout(frame.body);
    frame.bodyLayout->setContentsMargins(options.bodyMargins);

    const PagedListHolder holder = options.holder ? options.holder(frame.body) : PagedListHolder{};
    // Without a holder function, or with one that returns no widget, the list becomes a direct
    // child of the body.
    QWidget* listParent = holder.widget ? holder.widget : frame.body;
    frame.list = new PagedListView(paging, std::move(buildItem), listParent, std::move(options.placeholders));
    if (!options.listName.isEmpty())
        frame.list->setObjectName(options.listName);
    frame.list->setRowSpacing(options.rowSpacing);
    frame.list->setContentsMargins(options.listMargins);
    if (holder.widget) {
        if (holder.place)
            holder.place(*frame.list);
        frame.bodyLayout->addWidget(holder.widget, 1);
    } else {
        frame.bodyLayout->addWidget(frame.list, 1);
    }
    if (options.keyboardClock)
        hideKeyboardOnScroll(frame.list->scrollArea(), KeyboardPort::system(), *options.keyboardClock);
    return frame;
}

void leavePage(QWidget& page, const QString& fallbackRoute)
{
    // A page outside any stack stays as it is.
    if (PageStack* stack = PageStack::of(&page))
        stack->leavePage(page, fallbackRoute);
}

} // namespace zendor
