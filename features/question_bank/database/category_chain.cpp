/*
 * Converts between stored category rows and the linked chain of category entities.
 * buildCourseChain follows parent ids upwards and lets linkChain turn the rows it met into nodes;
 * categoryRowsRootFirst walks such a chain and flattens it into rows again. Both remember the ids
 * they have met, so a loop in the data ends the walk.
 */
#include "features/question_bank/database/category_chain.h"

#include <QSet>

#include <algorithm>

namespace zendor::question_bank {

namespace {

const TestCategoryData* findCategory(const std::vector<TestCategoryData>& categories, std::optional<qint64> id)
{
    if (!id)
        return nullptr;
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const TestCategoryData& category) { return category.id == id; });
    return found == categories.end() ? nullptr : &*found;
}

std::shared_ptr<const CategoryEntity> linkChain(const std::vector<const TestCategoryData*>& nodes,
                                                bool endsInUnknownNode)
{
    // Nodes come leaf first but are built from the root down, since a const node needs its parent
    // at creation. Rows 5, 2 give node 2, then node 5 with parent 2, and 5 is returned.
    std::shared_ptr<const CategoryEntity> chain;
    if (endsInUnknownNode)
        chain = std::make_shared<const CategoryEntity>();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        chain = std::make_shared<const CategoryEntity>(
            CategoryEntity{.id = (*node)->id, .title = (*node)->title, .parent = chain});
    return chain;
}

} // namespace

std::shared_ptr<const CategoryEntity> buildCourseChain(const std::vector<TestCategoryData>& categories,
                                                       std::optional<qint64> catId)
{
    std::vector<const TestCategoryData*> nodes;
    QSet<qint64> seen;
    const TestCategoryData* current = findCategory(categories, catId);
    while (current) {
        nodes.push_back(current);
        seen.insert(*current->id); // a found row always has its id
        if (!current->parent)
            return linkChain(nodes, false);
        current = findCategory(categories, current->parent);
        if (current && seen.contains(*current->id))
            return linkChain(nodes, false);
    }
    // Reached when a lookup found no row; a catId of none gives just the empty node.
    return linkChain(nodes, true);
}

std::vector<TestCategoryData> categoryRowsRootFirst(const CategoryEntity* category)
{
    std::vector<TestCategoryData> rows;
    QSet<qint64> seenIds;
    // Nodes without an id can only be recognised by address.
    QSet<const CategoryEntity*> seenNodes;
    for (const CategoryEntity* node = category; node && !seenNodes.contains(node); node = node->parent.get()) {
        if (node->id && seenIds.contains(*node->id))
            break;
        seenNodes.insert(node);
        if (node->id)
            seenIds.insert(*node->id);
        rows.push_back({.id = node->id, .parent = std::nullopt, .title = node->title});
    }
    // Rows are still leaf first, so the next row is the parent: 5, 2 becomes 5 under 2. Writing
    // index + 1 keeps an empty list from wrapping the unsigned size.
    for (std::size_t index = 0; index + 1 < rows.size(); ++index)
        rows[index].parent = rows[index + 1].id;
    std::reverse(rows.begin(), rows.end());
    return rows;
}

} // namespace zendor::question_bank
