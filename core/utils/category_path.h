#pragma once

#include <QString>

#include <optional>
#include <type_traits>

namespace zendor {

namespace detail {

inline QString titleText(const QString& title)
{
    return title;
}
inline QString titleText(const std::optional<QString>& title)
{
    return title.value_or(QString());
}

} // namespace detail

// The titles from the root down to the category, joined with "-". With
// startAtParent every level that has a parent steps up once more before it is
// used (the review grouping relies on that). Works on any category chain with
// `title` and a pointer-like `parent`.
template <class Category>
QString joinCategoryPath(const Category* category, bool startAtParent = false)
{
    if (startAtParent && category && category->parent)
        category = &*category->parent;
    if (!category)
        return {};
    if (!category->parent)
        return detail::titleText(category->title);
    return joinCategoryPath(&*category->parent, startAtParent) + QLatin1Char('-') + detail::titleText(category->title);
}

template <class Category>
QString joinCategoryPath(const std::optional<Category>& category, bool startAtParent = false)
{
    return joinCategoryPath(category ? &*category : static_cast<const Category*>(nullptr), startAtParent);
}

} // namespace zendor
