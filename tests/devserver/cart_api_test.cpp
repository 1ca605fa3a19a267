/*
 * Exercises the cart over the API: listing, adding, deleting, emptying and coupon checks, plus the
 * seed rules that stop the server from starting. The fixture extends the common seed with priced
 * packages, one pack of plans and a filled cart, then signs the seeded user in, so tests start
 * with two rows worth 165. Most checks read the cart back after a change, since totals and the
 * order id are the server's to work out.
 */
#include "tests/devserver/purchase_fixture.h"

namespace zendor::devserver::test {
namespace {

// User 7 owns 501; 502 and 503 are for sale, and so are pack 1's plans 21 and 23; the seeded
// cart holds 502 and plan 21.
class CartApiTest : public DevServerFixture {
protected:
    // Prices drive the sums in the tests: package 502 costs 45, 503 costs 38, plan 21 costs 120
    // and plan 23 costs 60. No subscription is held, so plans are not refused for that reason. One
    // coupon is valid and one is marked expired.
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        for (const auto& [id, price] : {std::pair{502, 45}, std::pair{503, 38}})
            seed["catalogue"]["packages"].push_back(seedPackage(id, price));
        seed["subscriptions"] = Json{{"packs", {seedPack(1, {{21, 120}, {23, 60}})}}, {"held", Json::array()}};
        seed["cart"] = Json::parse(R"({
          "rows": [
            {"user_id": 7, "item_type": "quiz_package", "item_id": 502},
            {"user_id": 7, "item_type": "subscribe_pack", "item_id": 21}
          ],
          "coupon_codes": [{"code": "TAKHFIF20", "amount": 20}, {"code": "OLD30", "amount": 30, "expired": true}]
        })");
        return seed;
    }

    // The base set-up has to run first, because signing in needs a running server.
    void SetUp() override
    {
        DevServerFixture::SetUp();
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    Json cart(const std::string& bearer)
    {
        const Answer listed = get("financial/list", bearer);
        EXPECT_EQ(listed.status, 200) << listed.body.dump();
        return listed.body.at("data");
    }

    // Takes raw JSON so that tests can send bodies with missing keys or wrong types.
    Answer add(const Json& body, const std::string& bearer) { return post("financial/add", body.dump(), bearer); }

    static Json package(std::int64_t id)
    {
        return Json{{"item_id", id}, {"cat_id", 100}, {"item_type", "quiz_package"}};
    }

    // The order id is JSON, not a number, so that a test can send null.
    Answer checkCoupon(const std::string& code, const Json& orderId)
    {
        return post("financial/cart/coupon-card", Json{{"coupon_code", code}, {"order_id", orderId}}.dump(), access);
    }

    std::string access;
};

TEST_F(CartApiTest, TheSeededCartListsItsRowsTotalAndOrder)
{
    const Json data = cart(access);
    ASSERT_EQ(data.at("item_list").size(), 2U);
    const Json& packageRow = data.at("item_list")[0];
    EXPECT_EQ(packageRow.at("item_type"), "quiz_package");
    EXPECT_EQ(packageRow.at("item_id"), 502);
    EXPECT_EQ(packageRow.at("item_price"), 45);
    EXPECT_EQ(packageRow.at("item_description"),
              Json::parse(R"({"id":100,"title":"ریاضیات","parent":{"id":10,"title":"ریاضی فیزیک","parent":null}})"));
    const Json& planRow = data.at("item_list")[1];
    EXPECT_EQ(planRow.at("item_title"), "اشتراک 1 - طرح 21");
    EXPECT_EQ(planRow.at("item_price"), 120);
    EXPECT_EQ(planRow.at("item_description"), "اشتراک 1");
    // 45 for package 502 plus 120 for plan 21.
    EXPECT_EQ(data.at("total_amount"), 165);
    EXPECT_TRUE(data.at("order_id").is_number_integer());

    // A user with no rows gets no order id at all, only null.
    const Json empty = cart(signIn(newPhone).at("access").get<std::string>());
    EXPECT_EQ(empty, Json::parse(R"({"item_list":[],"total_amount":0.0,"order_id":null})"));
}

TEST_F(CartApiTest, AddingDeletingAndEmptyingChangeTheCart)
{
    const Answer added = add(package(503), access);
    ASSERT_EQ(added.status, 200) << added.body.dump();
    const Json rowId = added.body.at("data").at("item_cart_id");
    EXPECT_EQ(added.body.at("data").at("item_id"), 503);
    const Json before = cart(access);
    EXPECT_EQ(before.at("item_list").back().at("id"), rowId);
    // The seeded 165 plus 38 for package 503.
    EXPECT_EQ(before.at("total_amount"), 203);

    EXPECT_EQ(del("financial/list/" + rowId.dump(), access).status, 200);
    // Deleting the same row twice is not idempotent: the second call finds nothing and answers
    // 404.
    EXPECT_EQ(del("financial/list/" + rowId.dump(), access).status, 404);
    EXPECT_EQ(cart(access).at("total_amount"), 165);
    // The order id survives adding and removing rows as long as the cart does not become empty.
    EXPECT_EQ(cart(access).at("order_id"), before.at("order_id"));

    EXPECT_EQ(del("financial/list/delete", access).status, 200);
    EXPECT_EQ(cart(access), Json::parse(R"({"item_list":[],"total_amount":0.0,"order_id":null})"));
    ASSERT_EQ(add(package(503), access).status, 200);
    // Emptying the cart ended the old order, so the next row opens one with a new id.
    EXPECT_NE(cart(access).at("order_id"), before.at("order_id"));
}

TEST_F(CartApiTest, EachUserSeesOnlyTheirOwnCart)
{
    const std::string other = signIn(newPhone).at("access").get<std::string>();
    const Json rowId = cart(access).at("item_list")[0].at("id");
    // A row in somebody else's cart is answered as if it did not exist, and the last line shows it
    // was left in place.
    EXPECT_EQ(del("financial/list/" + rowId.dump(), other).status, 404);
    // A null cat_id is accepted here, while the refusal table below shows that leaving the key out
    // is not.
    ASSERT_EQ(add(Json{{"item_id", 503}, {"cat_id", nullptr}, {"item_type", "quiz_package"}}, other).status, 200);
    EXPECT_EQ(cart(other).at("item_list").size(), 1U);
    EXPECT_EQ(cart(access).at("item_list").size(), 2U);
}

TEST_F(CartApiTest, RefusedAdditionsGet400WithADetail)
{
    // Each case breaks one rule and names the body field the error must blame. An id that cannot
    // be added blames item_id, an unknown type blames item_type, and the text "503" is refused
    // rather than converted to a number.
    const struct {
        const char* name;
        Json body;
        const char* field;
    } cases[] = {
        {"bought", package(501), "item_id"},
        {"already in the cart", package(502), "item_id"},
        {"unknown package", package(999), "item_id"},
        {"plan in the cart", Json{{"item_id", 21}, {"cat_id", nullptr}, {"item_type", "subscribe_pack"}}, "item_id"},
        {"unknown plan", Json{{"item_id", 999}, {"cat_id", nullptr}, {"item_type", "subscribe_pack"}}, "item_id"},
        {"unknown exam", Json{{"item_id", 3}, {"cat_id", nullptr}, {"item_type", "exam"}}, "item_id"},
        {"unknown type", Json{{"item_id", 503}, {"cat_id", 100}, {"item_type", "course"}}, "item_type"},
        {"no cat_id", Json{{"item_id", 503}, {"item_type", "quiz_package"}}, "cat_id"},
        {"text id", Json{{"item_id", "503"}, {"cat_id", 100}, {"item_type", "quiz_package"}}, "item_id"},
    };
    for (const auto& c : cases) {
        const Answer refused = add(c.body, access);
        EXPECT_EQ(refused.status, 400) << c.name;
        EXPECT_FALSE(errorDetail(refused).empty()) << c.name;
        EXPECT_EQ(errorField(refused), c.field) << c.name;
    }
    // None of the nine refusals may have left a row behind, so the two seeded rows are still all
    // there is.
    EXPECT_EQ(cart(access).at("item_list").size(), 2U);
    EXPECT_EQ(get("financial/list").status, 401);
}

TEST_F(CartApiTest, TheValidCodeDiscountsTheFirstPackageRow)
{
    const Json orderId = cart(access).at("order_id");
    const Answer valid = checkCoupon("TAKHFIF20", orderId);
    ASSERT_EQ(valid.status, 200) << valid.body.dump();
    const Json& coupon = valid.body.at("data");
    EXPECT_EQ(coupon.at("item_id"), 502);
    EXPECT_EQ(coupon.at("item_type"), "quiz_package");
    // 45 less the coupon's 20; the plan row, though dearer, is not the one discounted.
    EXPECT_EQ(coupon.at("item_price"), 25);
    EXPECT_EQ(coupon.at("coupon_code_discount"), 20);

    // Expired and unknown codes both blame coupon_code. A good code with the wrong order, here the
    // real id plus one or null, blames order_id.
    const struct {
        const char* code;
        Json orderId;
        const char* field;
    } refused[] = {
        {"OLD30", orderId, "coupon_code"},
        {"NOPE", orderId, "coupon_code"},
        {"TAKHFIF20", orderId.get<std::int64_t>() + 1, "order_id"},
        {"TAKHFIF20", nullptr, "order_id"},
    };
    for (const auto& c : refused) {
        const Answer answer = checkCoupon(c.code, c.orderId);
        EXPECT_EQ(answer.status, 400) << c.code;
        EXPECT_EQ(errorField(answer), c.field) << c.code;
    }
}

TEST_F(CartApiTest, TheDiscountNeverTakesAPackageBelowZero)
{
    Json seed = seedDocument();
    seed["cart"]["coupon_codes"] = Json::parse(R"([{"code": "BIG", "amount": 100}])");
    // Set-up has already started a server with the usual seed, so it is stopped before another
    // starts with the changed one.
    server_.reset();
    startWith(seed);
    // The user signs in again because the earlier token came from the server that was just
    // stopped.
    access = signIn(seededPhone).at("access").get<std::string>();
    const Answer answer = checkCoupon("BIG", cart(access).at("order_id"));
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    // The coupon of 100 exceeds the price of 45, so the price stops at 0 and the reported discount
    // is the 45 really taken off, not the coupon's amount.
    EXPECT_EQ(answer.body.at("data").at("item_price"), 0);
    EXPECT_EQ(answer.body.at("data").at("coupon_code_discount"), 45);
}

TEST_F(CartApiTest, ABrokenCartSeedFailsAtStart)
{
    // Each text replaces the whole cart section, so the rest of the seed stays valid and only the
    // cart can cause the error. Plan 22 is unknown because pack 1 has only 21 and 23; those two
    // are each valid but may not be in one cart together.
    const struct {
        const char* name;
        const char* cart;
    } cases[] = {
        {"unknown package", R"({"rows": [{"user_id": 7, "item_type": "quiz_package", "item_id": 999}]})"},
        {"unknown type", R"({"rows": [{"user_id": 7, "item_type": "course", "item_id": 1}]})"},
        {"unknown plan", R"({"rows": [{"user_id": 7, "item_type": "subscribe_pack", "item_id": 22}]})"},
        {"unknown exam", R"({"rows": [{"user_id": 7, "item_type": "exam", "item_id": 1}]})"},
        {"a package its user owns", R"({"rows": [{"user_id": 7, "item_type": "quiz_package", "item_id": 501}]})"},
        {"two plans of one pack", R"({"rows": [{"user_id": 7, "item_type": "subscribe_pack", "item_id": 21},
                                               {"user_id": 7, "item_type": "subscribe_pack", "item_id": 23}]})"},
        {"code without amount", R"({"coupon_codes": [{"code": "X"}]})"},
    };
    for (const auto& c : cases) {
        Json seed = seedDocument();
        seed["cart"] = Json::parse(c.cart);
        // Parsing and construction sit in one expression, so the error may come from either step:
        // the promise is only that no server starts from such a seed.
        EXPECT_THROW(DevServer(DevServerConfig{parseSeed(seed), createTlsIdentity(), {}, clock_.clock(), log_.sink()}),
                     SeedError)
            << c.name;
    }
}

} // namespace
} // namespace zendor::devserver::test
