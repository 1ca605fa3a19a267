/*
 * Checks how joinCategoryPath turns a leaf-to-root parent chain into text that reads from the root
 * down. Two small node types, one with a plain title and one with an optional title, stand in for
 * real categories, and chain() builds the linked nodes for most cases.
 */
#include "core/utils/category_path.h"

#include <gtest/gtest.h>

#include <memory>

namespace zendor {
namespace {

// The shape of a category chain: each node points up to its parent.
struct TestCategory {
    int id = 0;
    QString title;
    std::shared_ptr<const TestCategory> parent;
};

// Returns the last node, the leaf. Each new node takes the previous one as its parent before node
// is reassigned, so {"A", "B"} gives B pointing to A. An empty list gives null.
std::shared_ptr<const TestCategory> chain(std::initializer_list<const char*> rootFirst)
{
    std::shared_ptr<const TestCategory> node;
    int id = 0;
    for (const char* title : rootFirst)
        node = std::make_shared<const TestCategory>(TestCategory{++id, QString::fromUtf8(title), node});
    return node;
}

TEST(JoinCategoryPath, JoinsEveryTitleFromTheRoot)
{
    const struct {
        std::shared_ptr<const TestCategory> category;
        const char* expected;
        const char* expectedFromParent;
    } cases[] = {
        {chain({"root"}), "root", "root"},
        {chain({"A", "B"}), "A-B", "A"},
        {chain({"root", "major", "course"}), "root-major-course", "root-major"},
        // With startAtParent every level that has a parent steps up once more:
        // the field is skipped.
        {chain({"root", "field", "major", "course"}), "root-field-major-course", "root-major"},
        {chain({"ریاضی", "کنکور"}), "ریاضی-کنکور", "ریاضی"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinCategoryPath(c.category.get()), QString::fromUtf8(c.expected));
        // For the four-level chain the walk starts at major; field has a parent, so root takes its
        // place. A lone root has nothing above it and stays.
        EXPECT_EQ(joinCategoryPath(c.category.get(), true), QString::fromUtf8(c.expectedFromParent));
    }
}

TEST(JoinCategoryPath, NoCategoryGivesTheEmptyText)
{
    // The cast gives the template a node type, which a bare nullptr lacks.
    EXPECT_EQ(joinCategoryPath(static_cast<const TestCategory*>(nullptr)), QString());
    EXPECT_EQ(joinCategoryPath(std::optional<TestCategory>()), QString());
    EXPECT_EQ(joinCategoryPath(std::optional<TestCategory>(*chain({"A", "B"}))), QStringLiteral("A-B"));
}

struct CategoryWithOptionalTitle {
    std::optional<QString> title;
    std::shared_ptr<const CategoryWithOptionalTitle> parent;
};

TEST(JoinCategoryPath, AMissingTitleCountsAsEmpty)
{
    const auto root =
        std::make_shared<const CategoryWithOptionalTitle>(CategoryWithOptionalTitle{std::nullopt, nullptr});
    const CategoryWithOptionalTitle child{QStringLiteral("B"), root};
    // The separator stays even though the root adds no text.
    EXPECT_EQ(joinCategoryPath(&child), QStringLiteral("-B"));
}

} // namespace
} // namespace zendor
