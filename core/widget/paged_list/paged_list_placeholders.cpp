/*
 * Supplies the stock widgets a paged list shows while loading, after a failure and when empty.
 * standard() gives each state a small factory, and withSkeleton() starts from that set and swaps
 * only the first-page progress, so a change to standard() reaches both.
 */
#include "core/widget/paged_list/paged_list_placeholders.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zendor {

namespace {

QWidget* centred(QWidget* parent, QWidget* child)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    // The child is made without a parent; from here the holder owns it, and deleting the holder
    // deletes both.
    child->setParent(holder);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

QWidget* loadingIndicator(QWidget* parent)
{
    return centred(parent, new LoadingIndicator);
}

QWidget* retryButton(QWidget* parent, std::function<void()> retry)
{
    return centred(parent, new RetryButton(std::move(retry)));
}

QWidget* centredText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

PagedListPlaceholders PagedListPlaceholders::standard()
{
    return {
        .firstPageProgress = loadingIndicator,
        .firstPageError = retryButton,
        .newPageProgress = loadingIndicator,
        .newPageError = retryButton,
        .noItemsFound = [](QWidget* parent) { return centredText(parent, noItemsFoundText); },
    };
}

PagedListPlaceholders PagedListPlaceholders::withSkeleton(SkeletonList::ItemFactory row)
{
    PagedListPlaceholders placeholders = standard();
    // The closure keeps row instead of moving it on, because the factory can run again, for
    // instance when a refresh brings the first-page progress back.
    placeholders.firstPageProgress = [row = std::move(row)](QWidget* parent) { return new SkeletonList(row, parent); };
    return placeholders;
}

} // namespace zendor
