/*
 * Turns the flat lists of packages and categories into the lookup tables of a review: majors,
 * courses under their major and packages under their course. For each distinct category id a
 * course chain is built, and the parent at its end decides the major. Titles gather in
 * insertion-ordered lists first and become immutable maps in the last step, so the tables follow
 * the order of the packages.
 */
#include "features/question_bank/database/review_grouping.h"

#include "core/utils/category_path.h"
#include "features/question_bank/database/category_chain.h"

#include <algorithm>

namespace zendor::question_bank {

namespace {

// An insertion-ordered map under construction: a key seen again keeps its place.
template <typename K, typename V>
class OrderedEntries {
public:
    // The reference points into the vector, so it holds only until the next new key is added;
    // assign through it at once. A missing key is added with an empty value.
    V& operator[](const K& key)
    {
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
        if (found != entries_.end())
            return found->second;
        return entries_.emplace_back(key, V{}).second;
    }

    // Keys reach the result already distinct, since operator[] appends one only after finding no
    // equal entry.
    template <typename Result, typename Convert>
    Result build(Convert convert) const
    {
        std::vector<typename Result::value_type> result;
        result.reserve(entries_.size());
        for (const auto& [key, value] : entries_)
            result.emplace_back(key, convert(value));
        return Result(std::move(result));
    }

private:
    std::vector<std::pair<K, V>> entries_;
};

using TitleEntries = OrderedEntries<OptionalId, OptionalTitle>;
using NestedTitleEntries = OrderedEntries<OptionalId, TitleEntries>;

TitlesById titlesOf(const TitleEntries& entries)
{
    return entries.build<TitlesById>([](const OptionalTitle& title) { return title; });
}

model::ImmutableMap<OptionalId, TitlesById> nestedTitlesOf(const NestedTitleEntries& entries)
{
    return entries.build<model::ImmutableMap<OptionalId, TitlesById>>(titlesOf);
}

// An absent category id counts as a value too: ids 4, none, 4, none give 4, none, so the chain is
// built once for each.
std::vector<OptionalId> distinctCategoryIds(const std::vector<TestPackageData>& packages)
{
    std::vector<OptionalId> ids;
    for (const TestPackageData& package : packages) {
        if (std::find(ids.begin(), ids.end(), package.catId) == ids.end())
            ids.push_back(package.catId);
    }
    return ids;
}

} // namespace

OptionalTitle majorLabel(const CategoryEntity& course)
{
    if (!course.parent)
        return course.title;
    return joinCategoryPath(&course, true);
}

ReviewData groupReviewData(const std::vector<TestPackageData>& packages,
                           const std::vector<TestCategoryData>& categories)
{
    TitleEntries majors;
    NestedTitleEntries courses;
    for (const OptionalId& catId : distinctCategoryIds(packages)) {
        const auto course = buildCourseChain(categories, catId);
        // A course without parent is filed under the empty major id.
        const OptionalId majorId = course->parent ? course->parent->id : std::nullopt;
        majors[majorId] = majorLabel(*course);
        courses[majorId][course->id] = course->title;
    }
    NestedTitleEntries packagesByCourse;
    // Grouped by the package's own category id, with no chain needed; a repeated package id within
    // a course keeps its place and takes the later title.
    for (const TestPackageData& package : packages)
        packagesByCourse[package.catId][package.id] = package.title;

    return ReviewData{
        .majors = titlesOf(majors),
        .courses = nestedTitlesOf(courses),
        .packages = nestedTitlesOf(packagesByCourse),
        .reviewMethod = reviewMethodTable(),
    };
}

} // namespace zendor::question_bank
