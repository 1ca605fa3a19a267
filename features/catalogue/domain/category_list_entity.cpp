/*
 * Builds a category row's display title: parent "Science" and title "Physics" give "Science -
 * Physics", and with neither set the result is an empty string.
 */
#include "features/catalogue/domain/category_list_entity.h"

namespace zendor::catalogue {

QString categoryRowTitle(const CategoryListDataEntity& category)
{
    if (!category.parent)
        return category.title.value_or(QString());
    if (!category.title)
        return *category.parent;
    return *category.parent + QStringLiteral(" - ") + *category.title;
}

} // namespace zendor::catalogue
