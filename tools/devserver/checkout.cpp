/*
 * Sells items from the wallet or through the fake gateway and hands over what was paid for. buy
 * and payOrder check the items, build a Payment and pass it to settle, which either charges the
 * wallet and grants at once or leaves the payment waiting in the store. finishAtGateway later
 * takes that payment by its id, checks the items again and grants them. These three hold till_
 * from the first check to the last cart change; the helpers they call must not lock it again, as
 * std::mutex is not recursive.
 */
#include "tools/devserver/checkout.h"

#include <algorithm>

#include "tools/devserver/api_error.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

Checkout::Checkout(Goods& goods, Store& store, Carts& carts, Log& log)
    : goods_(goods), store_(store), carts_(carts), log_(log)
{
}

// Does not lock till_, since buy calls it with the lock held. An answer given outside a purchase
// may be out of date by the time of paying, so buy asks again.
Offer Checkout::offerFor(UserId user, const Item& item) const
{
    requireBuyable(user, {item}, "item_id");
    // The dereference relies on requireBuyable having thrown for an item without an offer.
    return *goods_.offer(item);
}

void Checkout::requireBuyable(UserId user, const std::vector<Item>& items, const char* field) const
{
    // Each plan is judged against the cart together with everything bought in the same purchase.
    // The list includes the judged item itself, twice if the cart already holds it.
    std::vector<Item> beside = carts_.items(user);
    beside.insert(beside.end(), items.begin(), items.end());
    for (const Item& item : items) {
        if (!goods_.offer(item))
            throw ApiError(badRequest, texts::unknownItem, field);
        if (const std::optional<std::string> refusal = goods_.planRefusal(user, item, beside))
            throw ApiError(badRequest, *refusal, field);
        if (goods_.owns(user, item))
            throw ApiError(badRequest, texts::alreadyBought, field);
    }
}

bool Checkout::stillBuyable(const Payment& payment) const
{
    // Asks only whether each item is on offer and not yet owned, and reports instead of throwing.
    // A payment without items passes, as all_of over nothing is true.
    return std::all_of(payment.items.begin(), payment.items.end(),
                       [&](const Item& item) { return goods_.offer(item) && !goods_.owns(payment.user, item); });
}

Json Checkout::buy(UserId user, const Item& item, const std::optional<std::string>& code, PayBy payBy,
                   const std::string& origin)
{
    const std::lock_guard lock(till_);
    const Offer offer = offerFor(user, item);
    const Toman price = code ? carts_.priceAfterCode(*code, offer.price, "discount_code") : offer.price;
    return settle({user, price, item.type, {item}, std::nullopt, offer.receipt}, payBy, origin);
}

Json Checkout::payOrder(UserId user, std::int64_t orderId, const std::optional<std::string>& code, PayBy payBy,
                        const std::string& origin)
{
    const std::lock_guard lock(till_);
    // The order is read once, so the items checked below are the very ones priced and granted.
    const std::optional<CartOrder> order = carts_.order(user, orderId, code);
    if (!order)
        throw ApiError(badRequest, texts::unknownOrder, "order_id");
    requireBuyable(user, order->items, "order_id");
    // A total below zero is charged as 0: -500 would otherwise reach the store as a negative
    // amount.
    return settle(
        {user, std::max<Toman>(0, order->total), "cart_order", order->items, orderId, texts::cartPurchaseReceipt},
        payBy, origin);
}

Json Checkout::settle(Payment payment, PayBy payBy, const std::string& origin)
{
    if (payBy == PayBy::wallet) {
        // Payment comes before the grant, so if it throws, nothing is handed over and the cart
        // stays as it was.
        Json paid = store_.payFromWallet(payment.user, payment.amount, payment.description);
        grant(payment);
        return paid;
    }
    // 999 is refused and 1000 goes through. The check stands before startPurchase, so a refused
    // amount leaves no waiting payment behind.
    if (payment.amount < gatewayMinimum)
        throw ApiError(badRequest, texts::gatewayMinimum, "pay_type");
    const std::string id = store_.startPurchase(std::move(payment));
    return Json{{"redirect_url", fakeGatewayUrl(origin, id)}, {"receipt_id", nullptr}, {"wallet_balance", nullptr}};
}

// The bought rows leave the cart, and so do rows the purchase made the user's (another plan of
// a pack now held).
void Checkout::grant(const Payment& payment)
{
    // The money is already taken here, so an item that cannot be granted is logged and the rest
    // still go ahead.
    for (const Item& item : payment.items)
        if (!goods_.grant(payment.user, item))
            log_.line("purchase not granted: " + item.type + " " + std::to_string(item.id) + " is not for sale");
    // Has to follow the grants, because owns must already count the new items. A bought item still
    // in the cart may be listed twice.
    std::vector<Item> leaving = payment.items;
    for (const Item& item : carts_.items(payment.user))
        if (goods_.owns(payment.user, item))
            leaving.push_back(item);
    carts_.takeOut(payment.user, leaving, payment.orderId);
}

std::optional<GatewayOutcome> Checkout::finishAtGateway(const std::string& gatewayId, bool pay)
{
    const std::lock_guard lock(till_);
    // Taken before pay is looked at, so a cancel uses up the id too.
    const std::optional<Payment> payment = store_.takePending(gatewayId);
    if (!payment)
        return std::nullopt;
    if (!pay)
        return GatewayOutcome{payment->purchaseType, false};
    // Checked before the payment is applied, so this return skips both the money and the grant.
    if (!stillBuyable(*payment)) {
        log_.line("gateway payment not applied: an item of this " + payment->purchaseType +
                  " purchase became the user's while the bank's page was open");
        return GatewayOutcome{payment->purchaseType, false};
    }
    store_.applyGatewayPayment(*payment);
    if (!payment->isCharge())
        grant(*payment);
    return GatewayOutcome{payment->purchaseType, true};
}

} // namespace zendor::devserver
