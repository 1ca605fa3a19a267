/*
 * Checks how package records are read from JSON, written back, turned into entities and shown as
 * text, with no server or widgets involved. Records pass through PackagesListData, and
 * toPackagesListEntity() makes from them the entities the screens use. The remaining tests cover
 * the star average and the category path, which are plain functions of their input.
 */
#include "core/widget/package_list_item.h"
#include "features/catalogue/data/packages_repository_impl.h"
#include "features/question_bank/api/data/packages_list_data.h"
#include "features/question_bank/api/domain/package_category_path.h"

#include "core/base/model/value_operations.h"

#include <gtest/gtest.h>

#include <vector>

namespace zendor::test {
using namespace zendor::question_bank;
using namespace zendor::catalogue;
namespace {

// A record with all fifteen keys, in the order in which they are written back. It mixes in a null
// date, a whole number for the star average and a category nested one level deep.
Json fullRecord()
{
    return Json::parse(
        R"({"id": 7, "category": {"id": 3, "title": "درس", "parent": {"id": 1, "title": "ریشه", "parent": null}},
      "comments_count": 4, "quiz_count": 30, "star_avg": 4, "user_star_rate": 3.5, "user_purchased": false,
      "is_added_to_cart": true, "item_cart_id": 91, "provider": "زندور", "title": "بسته", "price": 12.5,
      "created": "2024-01-01T00:00:00Z", "updated": null, "active": true})");
}

TEST(PackageRecords, ReadsAndWritesTheFifteenKeysInOrder)
{
    const PackagesListData read = PackagesListData::fromJson(fullRecord());
    EXPECT_EQ(read.itemCartId, 91);
    // The JSON holds the integer 4. A whole number is accepted where a fraction may stand.
    EXPECT_EQ(read.starAvg, 4.0);
    EXPECT_EQ(read.category->parent->title, QStringLiteral("ریشه"));
    const Json written = read.toJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    const std::vector<std::string> expected{"id",           "category",       "comments_count", "quiz_count",
                                            "star_avg",     "user_star_rate", "user_purchased", "is_added_to_cart",
                                            "item_cart_id", "provider",       "title",          "price",
                                            "created",      "updated",        "active"};
    EXPECT_EQ(keys, expected);
    // Reading the written form must give an equal record, so no field may be lost or altered on
    // the way.
    EXPECT_EQ(PackagesListData::fromJson(written), read);
    EXPECT_TRUE(model::toText(read).startsWith(QStringLiteral("PackagesListData(id: 7, category: ")));
}

TEST(PackageRecords, AWrongKindFailsTheWholeAnswer)
{
    // Each case spoils one key: text for a number, a number for a flag, a fraction for a count, a
    // number for text. None of them is converted quietly.
    const struct {
        const char* key;
        Json value;
    } cases[] = {{"id", "5"}, {"price", "12"}, {"user_purchased", 1}, {"comments_count", 2.5}, {"title", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Json record = fullRecord();
        record[c.key] = c.value;
        // A good record stands before the bad one. The whole list still throws, so a broken row is
        // never just left out.
        EXPECT_ANY_THROW(decodePackagesList(Json::array({fullRecord(), record})));
    }
}

TEST(PackageRecords, EntitiesCarryWholeTomanAndAnAbsentListStaysAbsent)
{
    Json record = fullRecord();
    const PackagePtr entity = toPackagesListEntity(PackagesListData::fromJson(record));
    // The price arrives in thousands of toman: 12.5 becomes 12500. A price of 0 is shown as free
    // instead of as a number.
    EXPECT_EQ(entity->price, 12500);
    EXPECT_EQ(packagePriceText(*entity->price), QStringLiteral("12,500 تومان"));
    EXPECT_EQ(packagePriceText(0), QStringLiteral("رایگان"));
    EXPECT_EQ(entity->category->parent->id, 1);
    // Null data leaves the list absent, which is different from a list with no rows.
    EXPECT_FALSE(toPackagesListEntity(decodePackagesList(nullptr)).data.has_value());
}

TEST(PackageRecords, StarAverageCutsItsSecondDecimal)
{
    // The second decimal is dropped, not rounded, so 4.96 gives 4.9. The value is brought to two
    // decimals before that: 3.456 becomes 3.46 and then 3.4, while 4.999 becomes 5.00 and so 5.0.
    const struct {
        double value;
        const char* text;
    } cases[] = {{4, "4.0"}, {3.456, "3.4"}, {4.96, "4.9"}, {4.999, "5.0"}, {0, "0.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatStarAverage(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(PackageRecords, CategoryPathsFromTheRootDown)
{
    // Each node holds its parent, so the chain is built from the root down. The shared pointers
    // here keep the nodes alive for the raw pointers in the table.
    auto root = std::make_shared<CategoryEntity>(CategoryEntity{1, QStringLiteral("ریشه"), nullptr});
    auto course = std::make_shared<CategoryEntity>(CategoryEntity{2, QStringLiteral("دوره"), root});
    auto lesson = std::make_shared<CategoryEntity>(CategoryEntity{3, QStringLiteral("درس"), course});
    PackageEntity package;
    package.title = QStringLiteral("بسته");
    // The separator is "-" unless given. skipLeaf drops the category itself and keeps its
    // ancestors. A lone root category gets no package title even when one is asked for, and no
    // category gives an empty path.
    const struct {
        const char* name;
        const CategoryEntity* category;
        PackageCategoryPathOptions options;
        QString path;
    } cases[] = {
        {"titled",
         lesson.get(),
         {.separator = QStringLiteral(">"), .includeTitle = true},
         QStringLiteral("ریشه>دوره>درس>بسته")},
        {"skip leaf", lesson.get(), {.skipLeaf = true}, QStringLiteral("ریشه-دوره")},
        {"plain", lesson.get(), {}, QStringLiteral("ریشه-دوره-درس")},
        {"one node, titled", root.get(), {.includeTitle = true}, QStringLiteral("ریشه")},
        {"none", nullptr, {.includeTitle = true}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildPackageCategoryPath(package, c.category, c.options), c.path) << c.name;
}

} // namespace
} // namespace zendor::test
