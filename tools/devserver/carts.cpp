/*
 * Keeps the carts and coupon codes in memory, prices a cart as an order and takes bought items out
 * again. Goods decides what is for sale, what a user owns and which plans clash; each row stores
 * the offer as it was when added, and totals use that stored price. A cart has an order id exactly
 * while it has rows, and the id is what checkCoupon, order and takeOut compare. Public methods
 * lock mutex_, which is not recursive, so the private helpers run under the caller's lock and must
 * not call a public method.
 */
#include "tools/devserver/carts.h"

#include <algorithm>

#include "tools/devserver/api_error.h"
#include "tools/devserver/seed_fields.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

// Runs without the lock, since no other thread can reach the object yet. Goods is kept by
// reference and must outlive the carts.
Carts::Carts(const Json& seed, const Goods& goods) : goods_(goods)
{
    using namespace seed_fields;
    if (seed.is_null())
        return;
    if (!seed.is_object())
        fail("cart", "must be an object");
    const Json& rows = listOrNone(seed, "rows", "cart");
    for (std::size_t i = 0; i < rows.size(); ++i)
        seedRow(rows[i], element("cart.rows", i));
    const Json& coupons = listOrNone(seed, "coupon_codes", "cart");
    for (std::size_t i = 0; i < coupons.size(); ++i) {
        const std::string where = element("cart.coupon_codes", i);
        // Assignment by key, so a code listed twice keeps its last entry. A coupon without
        // "expired" counts as valid.
        coupons_[requireText(coupons[i], "code", where)] = {requireAmount(coupons[i], "amount", where),
                                                            optionalBool(coupons[i], "expired", where).value_or(false)};
    }
}

// A row names its item; title, price and description come from what is for sale, so a seeded
// cart is paid and granted as a filled one would be.
void Carts::seedRow(const Json& row, const std::string& where)
{
    using namespace seed_fields;
    const UserId user = requireInteger(row, "user_id", where);
    Item item{requireText(row, "item_type", where), requireInteger(row, "item_id", where)};
    if (!Goods::isItemType(item.type))
        fail(at(where, "item_type"), "is not an item type: " + item.type);
    std::optional<Offer> offer = goods_.offer(item);
    // fail throws, so past this point the offer is known to hold a value; the append at the end
    // dereferences it.
    if (!offer)
        fail(where, "names an item that is not for sale: " + item.type + " " + std::to_string(item.id));
    if (goods_.owns(user, item))
        fail(where, "names an item its user already holds: " + item.type + " " + std::to_string(item.id));
    Cart& cart = carts_[user];
    // Compares with the rows seeded so far, so of two clashing plans it is the later row that is
    // reported.
    if (goods_.planRefusal(user, item, itemsOf(cart)))
        fail(where, "names a second plan of one pack for its user: " + std::to_string(item.id));
    append(cart, std::move(item), std::move(*offer));
}

void Carts::append(Cart& cart, Item item, Offer offer)
{
    // Row and order ids run across all users. In a fresh store the first row gets 7001 and opens
    // order 3001; a second row in the same cart gets 7002 and stays in order 3001.
    cart.rows.push_back({nextRowId_++, std::move(item), std::move(offer)});
    if (!cart.orderId)
        cart.orderId = nextOrderId_++;
}

// Must run after rows are erased. remove and takeOut rely on it, while clear drops the whole cart
// and the order id with it.
void Carts::dropOrderWhenEmpty(Cart& cart)
{
    if (cart.rows.empty())
        cart.orderId.reset();
}

Json Carts::list(UserId user) const
{
    const std::lock_guard lock(mutex_);
    Json rows = Json::array();
    Toman total = 0;
    std::optional<std::int64_t> orderId;
    // A user without a cart gets the same answer as one with an emptied cart: no rows, a total of
    // 0 and a null order id.
    if (const auto found = carts_.find(user); found != carts_.end()) {
        for (const Row& row : found->second.rows) {
            rows.push_back(Json{{"id", row.id},
                                {"item_id", row.item.id},
                                {"item_type", row.item.type},
                                {"item_title", row.offer.title},
                                {"item_price", thousandsOfToman(row.offer.price)},
                                {"item_description", row.offer.description}});
            // Added up in whole toman and converted once at the end.
            total += row.offer.price;
        }
        orderId = found->second.orderId;
    }
    return Json{{"item_list", std::move(rows)},
                {"total_amount", thousandsOfToman(total)},
                {"order_id", orderId ? Json(*orderId) : Json(nullptr)}};
}

Json Carts::add(UserId user, const CartAddition& addition)
{
    if (!Goods::isItemType(addition.itemType))
        throw ApiError(badRequest, texts::fieldHasWrongKind("item_type"), "item_type");
    Item item{addition.itemType, addition.itemId};
    std::optional<Offer> offer = goods_.offer(item);
    if (!offer)
        throw ApiError(badRequest, texts::unknownCartItem, "item_id");
    // Checked under the cart's lock: a purchase grants before it takes its rows out, so an item
    // bought meanwhile is either refused here or taken out again.
    const std::lock_guard lock(mutex_);
    // Creates the cart if there is none, even when a check below refuses the item. Such a cart has
    // no rows and no order id, so list and order treat it like a missing one.
    Cart& cart = carts_[user];
    // The plan check comes first, so its message wins when the item is also owned or already in
    // the cart.
    if (const std::optional<std::string> refusal = goods_.planRefusal(user, item, itemsOf(cart)))
        throw ApiError(badRequest, *refusal, "item_id");
    if (goods_.owns(user, item))
        throw ApiError(badRequest, texts::cartItemBought, "item_id");
    if (std::any_of(cart.rows.begin(), cart.rows.end(), [&item](const Row& row) { return row.item == item; }))
        throw ApiError(badRequest, texts::cartItemAlreadyAdded, "item_id");
    append(cart, std::move(item), std::move(*offer));
    // append pushes at the end and the lock is still held, so the last row is the one just added.
    return Json{{"item_type", addition.itemType}, {"item_id", addition.itemId}, {"item_cart_id", cart.rows.back().id}};
}

void Carts::remove(UserId user, std::int64_t rowId)
{
    const std::lock_guard lock(mutex_);
    const auto found = carts_.find(user);
    if (found == carts_.end())
        throw ApiError(notFound, texts::cartRowNotFound);
    std::vector<Row>& rows = found->second.rows;
    const auto row = std::find_if(rows.begin(), rows.end(), [rowId](const Row& r) { return r.id == rowId; });
    // The search covers only this user's rows, so the id of a row in another cart gives the same
    // 404 as an unknown one.
    if (row == rows.end())
        throw ApiError(notFound, texts::cartRowNotFound);
    rows.erase(row);
    dropOrderWhenEmpty(found->second);
}

void Carts::clear(UserId user)
{
    const std::lock_guard lock(mutex_);
    carts_.erase(user);
}

// The returned reference points into coupons_, which is filled only by the constructor. The field
// is the name the caller's request uses: "coupon_code" in checkCoupon, "discount_code" in order.
const Carts::Coupon& Carts::validCoupon(const std::string& code, const char* field) const
{
    const auto coupon = coupons_.find(code);
    if (coupon == coupons_.end())
        throw ApiError(badRequest, texts::unknownCouponCode, field);
    if (coupon->second.expired)
        throw ApiError(badRequest, texts::expiredCouponCode, field);
    return coupon->second;
}

Toman Carts::discountOn(const Cart& cart, const Coupon& coupon, const Row** packageRow)
{
    const std::vector<Row>& rows = cart.rows;
    const auto package =
        std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.item.type == item_type::package; });
    if (package == rows.end())
        throw ApiError(badRequest, texts::couponNotForCart, "coupon_code");
    // Points into the cart's rows, so it is valid only while the lock is held and the rows stay
    // unchanged.
    if (packageRow)
        *packageRow = &*package;
    // Capped at the price of that one package: a coupon of 50000 on a package of 30000 takes off
    // 30000, and the other rows are not reduced.
    return std::min(coupon.amount, package->offer.price);
}

Json Carts::checkCoupon(UserId user, const std::string& code, std::int64_t orderId) const
{
    const std::lock_guard lock(mutex_);
    // The code is checked before the order, so a bad code is reported even when the order is wrong
    // too.
    const Coupon& coupon = validCoupon(code, "coupon_code");
    const auto cart = carts_.find(user);
    // An optional without a value equals no id, so a cart that has lost its order is refused here
    // as well.
    if (cart == carts_.end() || cart->second.orderId != orderId)
        throw ApiError(badRequest, texts::unknownOrder, "order_id");
    const Row* package = nullptr;
    const Toman discount = discountOn(cart->second, coupon, &package);
    // The price sent is the one after the discount: a package of 120000 with a coupon of 20000
    // gives 100000 and a discount of 20000, both then in thousands.
    return Json{{"item_id", package->item.id},
                {"item_type", package->item.type},
                {"item_price", thousandsOfToman(package->offer.price - discount)},
                {"coupon_code_discount", thousandsOfToman(discount)},
                {"coupon_code_discount_percent", nullptr},
                {"coupon_code_remain_price_ceiling", nullptr}};
}

std::optional<CartOrder> Carts::order(UserId user, std::int64_t orderId, const std::optional<std::string>& code) const
{
    const std::lock_guard lock(mutex_);
    const auto cart = carts_.find(user);
    if (cart == carts_.end() || cart->second.orderId != orderId || cart->second.rows.empty())
        return std::nullopt;
    CartOrder order;
    for (const Row& row : cart->second.rows) {
        order.items.push_back(row.item);
        order.total += row.offer.price;
    }
    // Only the first package is discounted. With a package of 100000, an exam of 40000 and a
    // coupon of 150000, the total goes from 140000 to 40000, not to 0.
    if (code)
        order.total -= discountOn(cart->second, validCoupon(*code, "discount_code"));
    return order;
}

Toman Carts::priceAfterCode(const std::string& code, Toman price, const char* field) const
{
    const std::lock_guard lock(mutex_);
    // Looks at no cart, only at the given price: 30000 with a code of 50000 gives 0.
    return std::max<Toman>(0, price - validCoupon(code, field).amount);
}

std::optional<std::int64_t> Carts::rowOf(UserId user, const Item& item) const
{
    const std::lock_guard lock(mutex_);
    const auto cart = carts_.find(user);
    if (cart == carts_.end())
        return std::nullopt;
    for (const Row& row : cart->second.rows) {
        if (row.item == item)
            return row.id;
    }
    return std::nullopt;
}

std::vector<Item> Carts::items(UserId user) const
{
    const std::lock_guard lock(mutex_);
    const auto cart = carts_.find(user);
    // Returned by value, so the caller can use the list after the lock is released, though the
    // cart may have changed by then.
    return cart == carts_.end() ? std::vector<Item>() : itemsOf(cart->second);
}

std::vector<Item> Carts::itemsOf(const Cart& cart)
{
    std::vector<Item> held;
    for (const Row& row : cart.rows)
        held.push_back(row.item);
    return held;
}

void Carts::takeOut(UserId user, const std::vector<Item>& bought, std::optional<std::int64_t> paidOrder)
{
    const std::lock_guard lock(mutex_);
    const auto found = carts_.find(user);
    if (found == carts_.end())
        return;
    Cart& cart = found->second;
    // Matches by item and not by row id, so an item bought outside this order leaves the cart too.
    std::erase_if(cart.rows, [&bought](const Row& row) {
        return std::find(bought.begin(), bought.end(), row.item) != bought.end();
    });
    // Rows added after the order was read are still here. If order 3001 paid for one item and
    // another was added meanwhile, the remaining row moves to a fresh id, so 3001 no longer
    // matches this cart. The test of paidOrder comes first because two empty optionals compare
    // equal.
    if (paidOrder && cart.orderId == paidOrder)
        cart.orderId = cart.rows.empty() ? std::nullopt : std::optional<std::int64_t>(nextOrderId_++);
    // Covers a purchase that names no order, or a different one, but still takes out the last row.
    dropOrderWhenEmpty(cart);
}

} // namespace zendor::devserver
