#include "tools/devserver/api/api_families.h"

#include <algorithm>

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

void grantPurchase(Services& services, const PendingPayment& payment)
{
    for (const PurchasedItem& item : payment.items) {
        if (item.type == "quiz_package")
            services.accounts.grantPackage(payment.user, item.id);
        else if (item.type == "subscribe_pack")
            services.subscriptions.grant(payment.user, item.id);
    }
    if (payment.orderId)
        services.carts.clear(payment.user);
}

namespace {

constexpr double gatewayMinimum = 1; // thousands of toman

// What a direct purchase buys and for how much.
struct Priced {
    PurchasedItem item;
    double price = 0; // thousands of toman
};

void requireAppPlatform(const Json& body)
{
    if (requireText(body, "platform") != "app")
        throw ApiError(badRequest, texts::appPlatformOnly, "platform");
}

bool paysByWallet(const Json& body)
{
    const std::string payType = requireText(body, "pay_type");
    if (payType != "wallet" && payType != "webgate")
        throw ApiError(badRequest, texts::fieldHasWrongKind("pay_type"), "pay_type");
    return payType == "wallet";
}

// Packages come from the catalogue, plans from the subscription packs; exams are not seeded yet.
Priced pricedItem(const Services& services, UserId user, const std::string& type, std::int64_t id)
{
    if (type == "exam")
        throw ApiError(notFound, texts::unknownExam, "item_id");
    if (type != "quiz_package" && type != "subscribe_pack")
        throw ApiError(badRequest, texts::fieldHasWrongKind("item_type"), "item_type");
    if (type == "subscribe_pack") {
        const SubscribePackAndPlan plan = services.subscriptions.packAndPlan(id);
        if (!plan.pack)
            throw ApiError(badRequest, texts::unknownItem, "item_id");
        if (services.subscriptions.holds(user, plan.pack->id, utcNow()))
            throw ApiError(badRequest, texts::alreadyBought, "item_id");
        return {{type, id}, plan.plan->price};
    }
    const SeedPackage* package = services.catalogue.package(id);
    if (!package)
        throw ApiError(badRequest, texts::unknownItem, "item_id");
    if (services.accounts.owns(user, id))
        throw ApiError(badRequest, texts::alreadyBought, "item_id");
    return {{type, id}, package->price};
}

double discounted(const Services& services, const Json& body, double price)
{
    const std::optional<std::string> code = optionalText(body, "discount_code");
    return code ? services.carts.priceAfterCode(*code, price, "discount_code") : price;
}

// By wallet at once; by gateway as a pending payment that the fake gateway's "pay" grants.
Reply settle(Services& services, const Call& call, bool byWallet, PendingPayment payment)
{
    if (byWallet) {
        Json paid = services.store.payFromWallet(payment.user, payment.amount, payment.description);
        grantPurchase(services, payment);
        return ok(std::move(paid));
    }
    if (payment.amount < gatewayMinimum)
        throw ApiError(badRequest, texts::gatewayMinimum, "pay_type");
    const std::string id = services.store.startPurchase(std::move(payment));
    const std::string host = call.request().get_header_value("Host");
    return ok(Json{{"redirect_url", fakeGatewayUrl(host, id)}, {"receipt_id", nullptr}, {"wallet_balance", nullptr}});
}

Reply directPay(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::int64_t itemId = requireInteger(body, "item_id");
    requireAppPlatform(body);
    const bool byWallet = paysByWallet(body);
    optionalInteger(body, "cat_id");
    const Priced priced = pricedItem(services, call.user(), requireText(body, "item_type"), itemId);
    const double price = discounted(services, body, priced.price);
    return settle(services, call, byWallet,
                  {call.user(), price, priced.item.type, {priced.item}, std::nullopt, texts::packagePurchaseReceipt});
}

Reply payOrder(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::int64_t orderId = requireInteger(body, "order_id");
    requireAppPlatform(body);
    const bool byWallet = paysByWallet(body);
    const std::optional<CartOrder> order =
        services.carts.order(call.user(), orderId, optionalText(body, "discount_code"));
    if (!order)
        throw ApiError(badRequest, texts::unknownOrder, "order_id");
    for (const PurchasedItem& item : order->items) {
        if (item.type == "quiz_package" && services.accounts.owns(call.user(), item.id))
            throw ApiError(badRequest, texts::alreadyBought, "order_id");
    }
    return settle(
        services, call, byWallet,
        {call.user(), std::max(0.0, order->total), "cart_order", order->items, orderId, texts::cartPurchaseReceipt});
}

Reply checkItemCoupon(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::int64_t itemId = requireInteger(body, "item_id");
    const std::string type = requireText(body, "item_type");
    const std::string code = requireText(body, "coupon_code");
    const Priced priced = pricedItem(services, call.user(), type, itemId);
    const double after = services.carts.priceAfterCode(code, priced.price, "coupon_code");
    return ok(Json{{"item_price", after},
                   {"coupon_code_discount", priced.price - after},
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
