/*
 * Runs the cart's service and use cases against scripted HTTP answers and checks both directions:
 * the method and JSON body that go out, and the entities or errors that come back. A test first
 * scripts the answer for a path, then awaits the call, then reads the requests the server
 * recorded. Amounts travel in thousands of Toman, fractions included, and are read as whole Toman.
 * A failed call surfaces as a thrown DataFailed that carries the error. The cart count test at the
 * end works on plain values and needs no server.
 */
#include "core/base/model/value_operations.h"
#include "core/network/app_exception.h"
#include "features/store/api/domain/cart_count.h"
#include "features/store/cart/data/cart_models.h"
#include "tests/store/cart_fixture.h"

#include <QJsonDocument>

namespace zendor::test {
using namespace zendor::store;
namespace {

class CartApiTest : public CartFixture {};

Json parsed(const char* text)
{
    return Json::parse(text);
}

TEST_F(CartApiTest, AddSendsCatIdAlwaysAndGivesTheNewRowId)
{
    struct Case {
        std::optional<qint64> categoryId;
        QByteArray answer;
        QByteArray sentBody;
        std::optional<qint64> rowId;
    };
    const Case cases[] = {
        {std::nullopt, R"({"data":{"item_type":"exam","item_id":5,"item_cart_id":77}})",
         R"({"item_id":5,"cat_id":null,"item_type":"exam"})", 77},
        {31, R"({"data":{"item_type":"exam","item_id":5}})", R"({"item_id":5,"cat_id":31,"item_type":"exam"})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        server.answer(api("financial/add"), ScriptedAnswer::json(200, c.answer));
        const std::optional<qint64> rowId = awaitTask(service->addToCart(BuyItemType::exam, 5, c.categoryId));
        EXPECT_EQ(rowId, c.rowId);
        // The server keeps the requests of earlier cases too, so the one belonging to this case is
        // the last. The list must not be empty when last() is called, hence the ASSERT.
        const auto sent = server.requests(api("financial/add"));
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last().method, "POST");
        // Comparing parsed documents ignores key order and spacing, yet still demands cat_id as an
        // explicit null when no category is given.
        EXPECT_EQ(Json::parse(sent.last().body.toStdString()), Json::parse(c.sentBody.toStdString()));
    }
}

TEST_F(CartApiTest, CartRowsReadWithTheirCountTypesAndWholeTomanPrices)
{
    struct Case {
        const char* answer;
        std::optional<int> count;
    };
    const Case cases[] = {
        {R"({"data":{"total_amount":0}})", std::nullopt},
        {R"({"data":{"item_list":[]}})", 0},
        {R"({"data":{"item_list":[{"id":1,"item_type":null,"item_price":0.8}],"total_amount":1.2}})", 1},
    };
    for (const Case& c : cases) {
        server.answer(cartPath(), ScriptedAnswer::json(200, c.answer));
        const DataSuccess<CartListEntity> cart = awaitTask(service->getCart());
        const auto& rows = cart.data().itemList;
        // The optional keeps a missing item_list (nullopt) apart from an empty one (0).
        EXPECT_EQ(rows ? std::optional<int>(static_cast<int>(rows->size())) : std::nullopt, c.count) << c.answer;
    }
    // The answer scripted by the last case is still in force. Its 0.8 and 1.2 thousand become 800
    // and 1200 Toman, and a null item_type is accepted as no type.
    const DataSuccess<CartListEntity> last = awaitTask(service->getCart());
    EXPECT_FALSE(last.data().itemList->front().itemType);
    EXPECT_EQ(last.data().itemList->front().itemPrice, 800);
    EXPECT_EQ(last.data().totalAmount, 1200);
}

TEST_F(CartApiTest, AnUnknownItemTypeOrADataThatIsNoObjectFailsTheLoad)
{
    for (const char* answer :
         {R"({"data":{"item_list":[{"id":1,"item_type":"course"}]}})", R"({"data":[1]})", R"({"metadata":{}})"}) {
        server.answer(cartPath(), ScriptedAnswer::json(200, answer));
        try {
            awaitTask(service->getCart());
            // Reached only if nothing was thrown; it records the failure without ending the loop,
            // so the remaining answers are still tried.
            ADD_FAILURE() << "no failure for " << answer;
        } catch (const DataFailed& failure) {
            // typeid compares the exact dynamic type, so an error of a class derived from
            // AppException would not pass.
            EXPECT_EQ(typeid(*failure.error()), typeid(AppException)) << answer;
        }
    }
}

TEST_F(CartApiTest, ItemDescriptionTakesACategoryChainATextOrNothing)
{
    struct Case {
        const char* json;
        QString expected;
    };
    // A category needs its parent key, even if the value is null, and a numeric id; without either
    // the whole description is null. A plain string becomes the text, and a bare number is
    // neither.
    const Case cases[] = {
        {R"({"id":3,"title":"زیست","parent":{"id":1,"title":"کنکور","parent":null}})",
         "ItemDescription(category: CategoryBean(id: 3, title: زیست, parent: CategoryBean(id: 1, title: کنکور, "
         "parent: null)), text: null)"},
        {R"({"id":3,"title":"زیست"})", "null"},
        {R"({"id":"3","title":"زیست","parent":null})", "null"},
        {R"("سه ماهه")", "ItemDescription(category: null, text: سه ماهه)"},
        {"12", "null"},
        {"null", "null"},
    };
    for (const Case& c : cases) {
        const Json value = parsed(c.json);
        EXPECT_EQ(model::toText(ItemDescriptionConverter::fromJson(&value)), c.expected) << c.json;
    }
}

TEST_F(CartApiTest, DeletionsUseTheirPathsAndOfflineSendsNothing)
{
    server.answer(api("financial/list/42"), ScriptedAnswer::json(200, R"("deleted")"));
    // Answers that are no envelope: a deletion's answer is never read.
    server.answer(api("financial/list/delete"), ScriptedAnswer::json(200, "[1]"));
    awaitTask(service->removeFromCart(42));
    awaitTask(clearCart->call());
    // value(0) gives a default element when no request arrived, so a missing request shows up as a
    // wrong method instead of an out-of-range access.
    EXPECT_EQ(server.requests(api("financial/list/42")).value(0).method, "DELETE");
    EXPECT_EQ(server.requests(api("financial/list/delete")).value(0).method, "DELETE");

    goOffline();
    const WiredLocator offlineServices = wiredLocator({cart::registerServices});
    DeleteCartItemUseCase& offline = offlineServices->getShared<DeleteCartItemUseCase>();
    CartDeleteParams params;
    params.id = 42;
    try {
        awaitTask(offline.call(params));
        ADD_FAILURE() << "offline deletion succeeded";
    } catch (const DataFailed& failure) {
        EXPECT_TRUE(dynamic_cast<const NoInternetException*>(failure.error().get()));
    }
    // The one request is the online deletion made above; the offline call must not add a second.
    EXPECT_EQ(server.requestCount(api("financial/list/42")), 1);
}

TEST_F(CartApiTest, CouponAnswerKeepsItsMetadataAndAnUnknownTypeReadsAsNone)
{
    server.answer(api("financial/cart/coupon-card"),
                  ScriptedAnswer::json(200, R"({"data":{"item_id":501,"item_type":"course","item_price":70.5,
                      "coupon_code_discount":null,"coupon_code_discount_percent":20.5},"metadata":{}})"));
    CheckCouponCartParams params;
    params.couponCode = "OFF";
    params.orderId = 9;
    const auto answer = awaitTask(checkCoupon->call(params));
    ASSERT_TRUE(answer.data().data);
    // "course" is tolerated here and read as no type, while the same value in a cart row fails the
    // whole load.
    EXPECT_FALSE(answer.data().data->itemType);
    EXPECT_EQ(answer.data().data->itemPrice, 70500);
    EXPECT_TRUE(answer.data().metadata);
    const auto sent = server.requests(api("financial/cart/coupon-card"));
    EXPECT_EQ(Json::parse(sent.value(0).body.toStdString()), parsed(R"({"coupon_code":"OFF","order_id":9})"));
}

TEST(CartCountTest, AbsentCountsAsZeroNeverBelowZeroBadgeFromOne)
{
    struct Case {
        CartCount before;
        int added;
        int removed;
        std::optional<int> rows;
        bool badge;
    };
    // An absent count behaves as zero once something is added or removed: absent minus one gives 0
    // rows, not absent, and 2 minus 3 stops at 0.
    const Case cases[] = {
        {CartCount(), 1, 0, 1, true},
        {CartCount(1), 0, 1, 0, false},
        {CartCount(2), 0, 3, 0, false},
        {CartCount(), 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        CartCount count = c.before;
        for (int i = 0; i < c.added; ++i)
            count = count.added();
        // Also called with 0, in the first case, where it must leave the count of 1 as it is.
        count = count.removed(c.removed);
        EXPECT_EQ(count.rows(), c.rows);
        EXPECT_EQ(count.showsBadge(), c.badge);
    }
    EXPECT_FALSE(CartCount().showsBadge());
}

} // namespace
} // namespace zendor::test
