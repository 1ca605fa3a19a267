/*
 * Takes payment for a single item or for an existing order, and shows what a coupon does to one
 * item's price. The handlers check the fields of the body first and only then turn to
 * services.checkout, so a refused field means that nothing is bought.
 */
#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

void requireAppPlatform(const Json& body)
{
    if (requireText(body, "platform") != "app")
        throw ApiError(badRequest, texts::appPlatformOnly, "platform");
}

PayBy payTypeOf(const Json& body)
{
    const std::string payType = requireText(body, "pay_type");
    // Once this has passed, only "webgate" is left besides "wallet", which is why the return needs
    // no third case.
    if (payType != "wallet" && payType != "webgate")
        throw ApiError(badRequest, texts::fieldHasWrongKind("pay_type"), "pay_type");
    return payType == "wallet" ? PayBy::wallet : PayBy::gateway;
}

// A single item of any kind the store sells; "cart" is paid by its order.
Item itemOf(const Json& body, std::int64_t itemId)
{
    const std::string type = requireText(body, "item_type");
    // Goods decides which types exist, so the list is not repeated here.
    if (!Goods::isItemType(type))
        throw ApiError(badRequest, texts::fieldHasWrongKind("item_type"), "item_type");
    return {type, itemId};
}

Reply directPay(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::int64_t itemId = requireInteger(body, "item_id");
    requireAppPlatform(body);
    const PayBy payBy = payTypeOf(body);
    // cat_id plays no part in the purchase; the call is made only for its check of the field.
    optionalInteger(body, "cat_id");
    const Item item = itemOf(body, itemId);
    return ok(services.checkout.buy(call.user(), item, optionalText(body, "discount_code"), payBy, services.origin));
}

Reply payOrder(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::int64_t orderId = requireInteger(body, "order_id");
    requireAppPlatform(body);
    const PayBy payBy = payTypeOf(body);
    // The user goes along with the order id because the id is merely what the client sent.
    return ok(
        services.checkout.payOrder(call.user(), orderId, optionalText(body, "discount_code"), payBy, services.origin));
}

Reply checkItemCoupon(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::int64_t itemId = requireInteger(body, "item_id");
    const Item item = itemOf(body, itemId);
    const std::string code = requireText(body, "coupon_code");
    // The price comes from the checkout's offer to this user and not from the request.
    const Offer offer = services.checkout.offerFor(call.user(), item);
    const Toman after = services.carts.priceAfterCode(code, offer.price, "coupon_code");
    // Both amounts start from the same offer: if a code brings 50000 toman down to 40000,
    // item_price stands for the 40000 left to pay and coupon_code_discount for the 10000 taken
    // off. The last two keys are sent as null in each reply.
    return ok(Json{{"item_price", thousandsOfToman(after)},
                   {"coupon_code_discount", thousandsOfToman(offer.price - after)},
                   {"coupon_code_discount_percent", nullptr},
                   {"coupon_code_remain_price_ceiling", nullptr}});
}

} // namespace

void registerPaymentApi(Router& router, Services& services)
{
    router.add(Method::post, "financial/direct-pay", Access::signedIn,
               [&services](const Call& call) { return directPay(services, call); });
    router.add(Method::post, "financial/pay-order", Access::signedIn,
               [&services](const Call& call) { return payOrder(services, call); });
    router.add(Method::post, "financial/coupon-card", Access::signedIn,
               [&services](const Call& call) { return checkItemCoupon(services, call); });
}

} // namespace zendor::devserver
