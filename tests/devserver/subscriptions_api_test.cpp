/*
 * Drives the subscription endpoints against the shipped seed: browsing packs, listing a pack's
 * plans, and listing the user's own subscriptions. The set-up starts the server and signs the
 * seeded user in, and the tests share that access token. Two tests also write, one through the
 * cart and one through a direct payment, then read the same list again to see the change.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

#include <fstream>

namespace zendor::devserver::test {
namespace {

// The shipped seed: 25 packs, pack 1's plans 101 (12.5), 102, 103; its first user holds pack 1.
class SubscriptionsApi : public DevServerFixture {
protected:
    void SetUp() override
    {
        std::ifstream in(ZENDOR_DEVSERVER_SEED);
        // The server has to run before the sign-in below, which is itself a request to it.
        startWith(Json::parse(in));
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    std::string access;
};

TEST_F(SubscriptionsApi, PacksComeTwentyAPageAndSearchByName)
{
    const Answer first = get("subscribe-packs/list?page=1", access);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body.at("data").size(), 20u);
    const Json& pagination = first.body.at("metadata").at("pagination");
    EXPECT_EQ(pagination.at("total"), 25);
    // 25 packs at 20 a page give two pages, the second holding the remaining 5.
    EXPECT_EQ(pagination.at("last_page"), 2);
    EXPECT_EQ(first.body.at("data")[0].at("user_purchased"), true) << "the seeded user holds pack 1";
    EXPECT_EQ(get("subscribe-packs/list?page=2", access).body.at("data").size(), 5u);

    // The search text is percent-encoded UTF-8; its tail %2010 is an encoded space followed by the
    // digits 10, not a single escape.
    const Answer found = get("subscribe-packs/list?page=1&search=%D9%BE%D8%A7%DB%8C%D9%87%2010", access);
    ASSERT_EQ(found.status, 200);
    // Without this check an empty result would let the loop below pass without testing a single
    // pack.
    ASSERT_FALSE(found.body.at("data").empty());
    for (const Json& pack : found.body.at("data"))
        EXPECT_NE(pack.at("subscribe_pack_name").get<std::string>().find("پایه 10"), std::string::npos);

    for (const char* bad : {"0", "x", "-1"}) {
        SCOPED_TRACE(bad);
        const Answer refused = get(std::string("subscribe-packs/list?page=") + bad, access);
        EXPECT_EQ(refused.status, 400);
        EXPECT_FALSE(errorDetail(refused).empty());
    }
}

TEST_F(SubscriptionsApi, PlansAreABareArrayWhoseFlagsFollowTheCart)
{
    const Answer before = get("subscribe-packs/list/3", access);
    ASSERT_EQ(before.status, 200) << before.body.dump();
    // This answer has no "data" wrapper, unlike the pack list, so the plans are indexed straight
    // on the body.
    ASSERT_TRUE(before.body.is_array());
    const std::int64_t planId = before.body[0].at("id").get<std::int64_t>();
    EXPECT_EQ(before.body[0].at("is_added_to_cart"), false);
    EXPECT_TRUE(before.body[0].at("item_cart_id").is_null());

    // item_id carries the id of the plan, not of the pack, even though the item type is
    // subscribe_pack. It is taken from the answer above, so the test holds whichever plan comes
    // first.
    const Answer added =
        post("financial/add", Json{{"item_type", "subscribe_pack"}, {"item_id", planId}, {"cat_id", nullptr}}.dump(),
             access);
    ASSERT_EQ(added.status, 200) << added.body.dump();
    // The cart row id is kept to prove that the plan list later reports this very row, and not
    // just some non-null value.
    const Json row = added.body.at("data").at("item_cart_id");
    const Answer after = get("subscribe-packs/list/3", access);
    EXPECT_EQ(after.body[0].at("is_added_to_cart"), true);
    EXPECT_EQ(after.body[0].at("item_cart_id"), row);

    const Answer held = get("subscribe-packs/list/1", access);
    EXPECT_EQ(held.body[0].at("price"), 12.5);
    EXPECT_EQ(held.body[0].at("user_purchased"), true) << "the held plan";
    EXPECT_EQ(get("subscribe-packs/list/999", access).status, 404);
}

TEST_F(SubscriptionsApi, MySubscriptionsCarryLessonsAndPackagesAndBuyingAddsOne)
{
    const Answer mine = get("user-purchases/subscribe-pack/list/?page=1", access);
    ASSERT_EQ(mine.status, 200) << mine.body.dump();
    ASSERT_EQ(mine.body.at("data").size(), 1u);
    const Json& held = mine.body.at("data")[0];
    EXPECT_EQ(held.at("subscribe_plan"), "یک ماهه");
    ASSERT_FALSE(held.at("lessons").empty());
    EXPECT_EQ(held.at("lessons")[0].at("id"), 100);
    EXPECT_EQ(held.at("lessons")[0].at("packages")[0].at("id"), 601);

    // Plan 301 is paid from the wallet in one request, without passing through the cart; the list
    // then grows from one subscription to two.
    const Answer bought = post(
        "financial/direct-pay",
        Json{{"item_type", "subscribe_pack"}, {"item_id", 301}, {"pay_type", "wallet"}, {"platform", "app"}}.dump(),
        access);
    ASSERT_EQ(bought.status, 200) << bought.body.dump();
    const Answer after = get("user-purchases/subscribe-pack/list/?page=1", access);
    ASSERT_EQ(after.body.at("data").size(), 2u);
    // The new subscription is expected first. Its end time must carry fractional seconds and a
    // numeric UTC offset: the last six characters are "+00:00", so a trailing "Z" would fail.
    const std::string end = after.body.at("data")[0].at("end_time").get<std::string>();
    EXPECT_NE(end.find('.'), std::string::npos) << end;
    EXPECT_EQ(end.substr(end.size() - 6), "+00:00");
}

} // namespace
} // namespace zendor::devserver::test
