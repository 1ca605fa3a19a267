#include "core/widget/paged_list/paged_list_placeholders.h"

#include "core/widget/interim_controls.h"

#include <QLabel>

namespace zendor {

namespace {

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
        .firstPageProgress = makeInterimLoadingIndicator,
        .firstPageError = makeInterimRetryButton,
        .newPageProgress = makeInterimLoadingIndicator,
        .newPageError = makeInterimRetryButton,
        .noItemsFound = [](QWidget* parent) { return centredText(parent, noItemsFoundText); },
    };
}

} // namespace zendor
