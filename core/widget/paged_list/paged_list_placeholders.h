#pragma once

#include "core/widget/skeleton_list.h"

#include <QString>

#include <functional>

class QWidget;

namespace zendor {

// What a paged list shows besides its rows. Each factory makes a widget for
// the list to own; `retry` asks the list to load the failed page again.
struct PagedListPlaceholders {
    std::function<QWidget*(QWidget* parent)> firstPageProgress;
    std::function<QWidget*(QWidget* parent, std::function<void()> retry)> firstPageError;
    std::function<QWidget*(QWidget* parent)> newPageProgress;
    std::function<QWidget*(QWidget* parent, std::function<void()> retry)> newPageError;
    std::function<QWidget*(QWidget* parent)> noItemsFound;

    // The shared look: a loading indicator and the shared retry button.
    static PagedListPlaceholders standard();
    // The same, with a shimmering skeleton of the list's own rows while the
    // first page loads.
    static PagedListPlaceholders withSkeleton(SkeletonList::ItemFactory row);
};

inline const QString noItemsFoundText = QStringLiteral("محتوایی برای نمایش موجود نیست");

} // namespace zendor
