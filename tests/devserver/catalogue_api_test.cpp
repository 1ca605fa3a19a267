/*
 * Tests package listings: paging, the view each signed-in user gets, title search, refusals and
 * suggestions. The fixture adds enough packages to the common seed to spill onto a second page and
 * signs in once per test. The final test needs no server: it loads the development seed file and
 * checks that it holds the edge cases worth seeing by hand.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/seed.h"

#include <set>

namespace zendor::devserver::test {
namespace {

// 25 packages under course 100 (one titled for search), 501 owned by the signed-in user.
class CatalogueApiTest : public DevServerFixture {
protected:
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        // A category without packages, so that an empty course can be told apart from an unknown
        // one.
        seed["catalogue"]["categories"].push_back(Json{{"id", 11}, {"title", "تجربی"}, {"parent", nullptr}});
        Json& packages = seed["catalogue"]["packages"];
        // Ids 502 to 525 give 24 packages, which with the common seed's 501 makes 25. The
        // conditions single out 510 for search, 502 for a fractional price, and 502 to 504 as
        // suggested.
        for (int id = 502; id < 526; ++id)
            packages.push_back(Json{{"id", id},
                                    {"category_id", 100},
                                    {"title", id == 510 ? "هندسه ویژه" : "بسته " + std::to_string(id)},
                                    {"price", id == 502 ? 12.5 : 30},
                                    {"provider", nullptr},
                                    {"created", nullptr},
                                    {"updated", nullptr},
                                    {"active", true},
                                    {"questions", Json::array()},
                                    {"star_avg", 3.456},
                                    {"suggested", id < 505}});
        return seed;
    }

    void SetUp() override
    {
        DevServerFixture::SetUp();
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    std::string access;
};

TEST_F(CatalogueApiTest, PagesHoldTwentyWithTheTotalAndEndEmpty)
{
    const Answer first = get("quiz/category/list/packs/100?page=1", access);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body.at("data").size(), 20U);
    const Json& pagination = first.body.at("metadata").at("pagination");
    EXPECT_EQ(pagination.at("total"), 25);
    // 25 rows at 20 a page need two pages, the second holding the remaining 5.
    EXPECT_EQ(pagination.at("last_page"), 2);

    const Answer second = get("quiz/package?page=2", access);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.body.at("data").size(), 5U);
    EXPECT_EQ(second.body.at("metadata").at("pagination").at("current_page"), 2);

    // A page after the last is a valid request with an empty list, unlike page 0 below, which is
    // refused.
    const Answer past = get("quiz/package?page=3", access);
    ASSERT_EQ(past.status, 200);
    EXPECT_TRUE(past.body.at("data").empty());
}

TEST_F(CatalogueApiTest, RowsAreSeenFromTheSignedInUser)
{
    // Without a page parameter the first page is answered, so the owned package 501 leads and 502
    // follows.
    const Json rows = get("quiz/package", access).body.at("data");
    const Json& owned = rows.at(0);
    EXPECT_EQ(owned.at("id"), 501);
    EXPECT_EQ(owned.at("user_purchased"), true);
    EXPECT_EQ(owned.at("is_added_to_cart"), false);
    EXPECT_TRUE(owned.at("star_avg").is_null());
    EXPECT_EQ(owned.at("category").at("parent").at("id"), 10);
    const Json& priced = rows.at(1);
    EXPECT_EQ(priced.at("price"), 12.5);
    EXPECT_EQ(priced.at("user_purchased"), false);
    // The average is passed on unrounded; rounding it is left to the client.
    EXPECT_EQ(priced.at("star_avg"), 3.456);
    EXPECT_EQ(priced.size(), 15U);
}

TEST_F(CatalogueApiTest, SearchMatchesTitlesOnly)
{
    // The percent-encoded text is the first word of package 510's title, so a partial title is
    // enough to match.
    const Answer found = get("quiz/package?search=" + std::string("%D9%87%D9%86%D8%AF%D8%B3%D9%87"), access);
    ASSERT_EQ(found.status, 200);
    ASSERT_EQ(found.body.at("data").size(), 1U);
    EXPECT_EQ(found.body.at("data").at(0).at("id"), 510);
    // The total counts the matches, not the whole catalogue of 25.
    EXPECT_EQ(found.body.at("metadata").at("pagination").at("total"), 1);
}

TEST_F(CatalogueApiTest, RefusesBadPagesUnknownCoursesAndStrangers)
{
    // Covers zero, text, a negative and a fraction: only whole numbers from 1 up are pages.
    for (const char* page : {"0", "x", "-1", "1.5"}) {
        const Answer bad = get(std::string("quiz/package?page=") + page, access);
        EXPECT_EQ(bad.status, 400) << page;
        EXPECT_FALSE(bad.body.at("metadata").at("error").at("detail").get<std::string>().empty());
    }
    EXPECT_EQ(get("quiz/category/list/packs/999", access).status, 404);
    // Category 11 exists but is empty, so it answers with no rows where the unknown 999 gives 404.
    EXPECT_EQ(get("quiz/category/list/packs/11", access).body.at("data").size(), 0U);
    EXPECT_EQ(get("quiz/package").status, 401);
}

TEST_F(CatalogueApiTest, SuggestsTheMarkedPackages)
{
    const Answer suggested = get("quiz/suggested-package", access);
    ASSERT_EQ(suggested.status, 200);
    std::set<std::int64_t> ids;
    for (const Json& row : suggested.body.at("data"))
        ids.insert(row.at("id").get<std::int64_t>());
    // Compared as a set, so the order of the suggestions is left open.
    EXPECT_EQ(ids, (std::set<std::int64_t>{502, 503, 504}));
}

TEST(CatalogueSeed, OffersEnoughPackagesForPagingAndTheEdgeCases)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    EXPECT_GE(seed.packages.size(), 60U);
    std::map<std::int64_t, int> perCategory;
    bool freeOne = false, twelveAndAHalf = false, noProvider = false, sharpAverage = false;
    for (const SeedPackage& package : seed.packages) {
        ++perCategory[package.categoryId];
        freeOne = freeOne || package.price == 0;
        // Twelve and a half is 12500 here: the parsed price is a whole number of thousandths,
        // while the API answers 12.5.
        twelveAndAHalf = twelveAndAHalf || package.price == 12500;
        noProvider = noProvider || !package.provider;
        sharpAverage = sharpAverage || package.starAverage == 4.96;
        // Packages numbered from 700 up must have questions; lower ids may go without.
        if (package.id >= 700) {
            EXPECT_FALSE(package.questions.empty()) << package.id;
        }
    }
    EXPECT_TRUE(freeOne && twelveAndAHalf && noProvider && sharpAverage);
    // Indexing a map creates a missing entry as 0, so an absent category shows up as a wrong sum,
    // not as an exception.
    EXPECT_EQ(perCategory[2001] + perCategory[2002], 26);
}

} // namespace
} // namespace zendor::devserver::test
