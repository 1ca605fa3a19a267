#pragma once

#include "core/widget/custom_app_bar.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/text_label.h"

#include <QMargins>
#include <QString>

#include <functional>

class QVBoxLayout;

namespace zendor {

class WidgetClock;

// What holds a page's list in its body, made before the list so that what it shows comes
// first in Tab order: the widget, and how the list goes into it.
struct PagedListHolder {
    QWidget* widget = nullptr;
    std::function<void(PagedListView& list)> place;
};

// The frame of a paged-list page: the app bar, the logo background and the list in it.
struct PagedListPageOptions {
    // The app bar; its title, when it names no widget, is `title` in `titleStyle` (bold 16 px).
    CustomAppBarOptions appBar;
    QString title;
    TextLabel::StylePicker titleStyle;
    // Embedded in another page's tab: the list alone, without app bar or background.
    bool embedded = false;
    // Back (the arrow and Escape) pops the page, or puts this route in its place when nothing
    // lies below it (a page reached by clearing the stack). Empty: the app bar's own back.
    QString leaveTo;
    QString listName;
    PagedListPlaceholders placeholders = PagedListPlaceholders::standard();
    int rowSpacing = 4;
    // Around what the body holds, and around the rows inside the list.
    QMargins bodyMargins{10, 10, 10, 10};
    QMargins listMargins;
    // None: the list lies in the body itself.
    std::function<PagedListHolder(QWidget* body)> holder;
    // Scrolling the list hides the on-screen keyboard on this clock (pages with a search field).
    WidgetClock* keyboardClock = nullptr;
};

struct PagedListFrame {
    // None when embedded.
    CustomAppBar* appBar = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    PagedListView* list = nullptr;
};

// Lays `page` out as a paged-list page over `paging`, its rows made by `buildItem`.
PagedListFrame buildPagedListPage(QWidget& page, PagingControllerBase& paging, PagedListView::ItemBuilder buildItem,
                                  PagedListPageOptions options);

// Pops `page`, or puts `fallbackRoute` in its place when nothing lies below it.
void leavePage(QWidget& page, const QString& fallbackRoute);

} // namespace zendor
