/*
 * Keeps a signed-in user's cart: listing it, adding to it, emptying it, removing one row and
 * trying a coupon on an order. The handlers take their input from the path or the JSON body and
 * pass it to services.carts together with call.user(). A field check that fails throws ApiError
 * before the cart is touched.
 */
#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// "cat_id" is always sent, null for an item outside the category tree.
std::optional<std::int64_t> categoryOf(const Json& body)
{
    // A missing key is an error while null is an answer, so a client that forgets the field is
    // told so.
    if (!body.contains("cat_id"))
        throw ApiError(badRequest, texts::fieldRequired("cat_id"), "cat_id");
    if (body.at("cat_id").is_null())
        return std::nullopt;
    return requireInteger(body, "cat_id");
}

Reply addToCart(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    // Braces evaluate left to right, so with several bad fields the error names item_type first,
    // then item_id, then cat_id.
    const CartAddition addition{requireText(body, "item_type"), requireInteger(body, "item_id"), categoryOf(body)};
    return ok(services.carts.add(call.user(), addition));
}

Reply checkOrderCoupon(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::string code = requireNonBlankText(body, "coupon_code");
    return ok(services.carts.checkCoupon(call.user(), code, requireInteger(body, "order_id")));
}

} // namespace

void registerCartApi(Router& router, Services& services)
{
    router.add(Method::get, "financial/list", Access::signedIn,
               [&services](const Call& call) { return ok(services.carts.list(call.user())); });
    router.add(Method::post, "financial/add", Access::signedIn,
               [&services](const Call& call) { return addToCart(services, call); });
    router.add(Method::del, "financial/list/delete", Access::signedIn, [&services](const Call& call) {
        services.carts.clear(call.user());
        return ok(nullptr);
    });
    // Eighteen digits at most keep the number within a signed 64-bit integer, whose largest value
    // has nineteen.
    router.add(Method::del, "financial/list/([0-9]{1,18})", Access::signedIn, [&services](const Call& call) {
        services.carts.remove(call.user(), call.pathId());
        return ok(nullptr);
    });
    router.add(Method::post, "financial/cart/coupon-card", Access::signedIn,
               [&services](const Call& call) { return checkOrderCoupon(services, call); });
}

} // namespace zendor::devserver
