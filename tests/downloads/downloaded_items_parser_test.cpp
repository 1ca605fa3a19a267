/*
 * Checks how the answer for a package becomes rows, and how the download parameters print and
 * compare. parseDownloadedItems reads the bare list of questions; packageQuestionsOf reads the
 * envelope around it and takes a flag that decides whether a missing list is an error or means no
 * questions. The wrong kinds of value tried here end in json::KindError.
 */
#include "core/base/model/value_operations.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/downloads/domain/download_package_params.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::question_bank;
namespace {

struct ContentCase {
    const char* name;
    const char* option2; // the JSON of "option_2"; null: the key is absent
    // None stands for a column stored as NULL.
    std::optional<QString> stored;
};

class ContentColumnTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentColumnTest, AnEmptyContentIsNullAndAnyOtherItsCompactText)
{
    Json item{{"id", 1}, {"quiz_package", 7}};
    // Leaves the key out for a null pointer, so an absent key and the JSON text "null" are tried
    // as two separate inputs.
    if (GetParam().option2)
        item["option_2"] = Json::parse(GetParam().option2);
    const DownloadedPackageEntity package = parseDownloadedItems(Json::array({item}));
    // Stops the test here if there is no row, since the next line indexes the first one.
    ASSERT_EQ(package.rows.size(), 1u);
    EXPECT_EQ(package.rows[0].option2, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Parse, ContentColumnTest,
    ::testing::Values(ContentCase{"EmptyObject", "{}", std::nullopt}, ContentCase{"EmptyList", "[]", std::nullopt},
                      ContentCase{"EmptyText", R"("")", std::nullopt}, ContentCase{"Null", "null", std::nullopt},
                      ContentCase{"Absent", nullptr, std::nullopt},
                      ContentCase{"Object", R"({"id": 4, "text": "x"})", QStringLiteral(R"({"id":4,"text":"x"})")},
                      ContentCase{"PersianText", R"({"text": "الف"})", QStringLiteral(R"({"text":"الف"})")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ParseDownloadedItemsTest, ReadsPlainKeysStrictlyAndIgnoresOthers)
{
    const Json item = Json::parse(R"({"id": 3, "quiz_package": 7, "question_price": 1.5, "favorite": true,
                                      "question_rank": "2", "unknown": [1, 2]})");
    const TestItemData row = parseDownloadedItems(Json::array({item})).rows.at(0);
    EXPECT_EQ(row.id, 3);
    EXPECT_EQ(row.questionPrice, 1.5);
    EXPECT_EQ(row.favorite, true);
    EXPECT_EQ(row.questionRank, QStringLiteral("2"));

    // A null list gives no rows, while the object three lines below throws: null counts as nothing
    // sent, another kind as a broken answer.
    EXPECT_TRUE(parseDownloadedItems(nullptr).rows.empty());
    // A number is not taken for a boolean, so 1 fails here where true passed above.
    EXPECT_THROW(parseDownloadedItems(Json::array({Json{{"id", 1}, {"favorite", 1}}})), json::KindError);
    EXPECT_THROW(parseDownloadedItems(Json::array({1, 2})), json::KindError);
    EXPECT_THROW(parseDownloadedItems(Json::object()), json::KindError);
}

TEST(ParseDownloadedItemsTest, TheAnswerBodyRulesOfTheFileAndTheDetail)
{
    const Json empty = Json::parse(R"({"data": []})");
    // An empty list gives no value under both settings of the flag, so a caller never receives a
    // package with zero rows from it.
    EXPECT_EQ(packageQuestionsOf(empty, false).has_value(), false);
    EXPECT_EQ(packageQuestionsOf(empty, true).has_value(), false);
    // The one difference the flag makes: without it a null or absent list throws, with it the
    // result is none.
    for (const char* missing : {R"({"data": null})", R"({"metadata": null})"}) {
        EXPECT_THROW(packageQuestionsOf(Json::parse(missing), false), json::KindError) << missing;
        EXPECT_FALSE(packageQuestionsOf(Json::parse(missing), true).has_value()) << missing;
    }
    // The flag excuses a missing list but not a wrong shape, be it an object under "data" or a
    // list in place of the envelope.
    for (bool missingMeansEmpty : {false, true}) {
        EXPECT_THROW(packageQuestionsOf(Json::parse(R"({"data": {}})"), missingMeansEmpty), json::KindError);
        EXPECT_THROW(packageQuestionsOf(Json::array(), missingMeansEmpty), json::KindError);
    }
    EXPECT_EQ(packageQuestionsOf(Json::parse(R"({"data": [{"id": 1}]})"), false)->rows.size(), 1u);
}

TEST(DownloadPackageParamsTest, JsonAndTextForms)
{
    const DownloadPackageParams params{.packageId = 7, .categoryId = 3};
    // Compares the dumped text, so the names and the order of the keys are both pinned.
    EXPECT_EQ(params.toJson().dump(), R"({"packageId":7,"categoryId":3})");
    EXPECT_EQ(model::toText(params), QStringLiteral("DownloadPackageParams(packageId: 7, categoryId: 3)"));
    // A missing category is written as null; the key itself stays.
    EXPECT_EQ(DownloadPackageParams{.packageId = 7}.toJson().dump(), R"({"packageId":7,"categoryId":null})");
    EXPECT_EQ(params, (DownloadPackageParams{.packageId = 7, .categoryId = 3}));
    EXPECT_NE(params, (DownloadPackageParams{.packageId = 7}));
}

} // namespace
} // namespace zendor
