#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/devserver/goods.h"
#include "tools/devserver/json.h"
#include "tools/devserver/money.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// What "financial/add" asks for, already read from its body.
struct CartAddition {
    std::string itemType; // "quiz_package", "subscribe_pack" or "exam"
    std::int64_t itemId = 0;
    std::optional<std::int64_t> categoryId;
};

// The cart as the order "financial/pay-order" pays: what it buys and what it costs.
struct CartOrder {
    std::vector<Item> items;
    Toman total = 0; // after the code
};

// Every user's cart and the discount codes. Seeded from the seed's "cart" object; every
// operation is atomic. The answers give amounts in thousands of toman, as the API does.
class Carts {
public:
    // Throws SeedError for a malformed "cart" object, or a row of an item that is not for sale,
    // that its user already holds or a second plan of one pack; none seeds empty carts and no
    // codes.
    Carts(const Json& seed, const Goods& goods);

    // {"item_list", "total_amount", "order_id"}; the order id is null for an empty cart.
    Json list(UserId user) const;
    // {"item_type", "item_id", "item_cart_id"}; ApiError 400 for an unknown type or item, an
    // item already in the cart or already the user's, a plan Goods::planRefusal refuses.
    Json add(UserId user, const CartAddition& addition);
    // ApiError 404 for a row that is not in the user's cart.
    void remove(UserId user, std::int64_t rowId);
    void clear(UserId user);
    // The discount a code gives the cart's first package row; ApiError 400 for an unknown or
    // expired code, a wrong order or a cart without a package.
    Json checkCoupon(UserId user, const std::string& code, std::int64_t orderId) const;
    // The user's cart when `orderId` is its order, the code taken off as checkCoupon does; none
    // for another or an empty order. ApiError 400 for a code checkCoupon refuses.
    std::optional<CartOrder> order(UserId user, std::int64_t orderId, const std::optional<std::string>& code) const;
    // One item's price after a code, never below 0; ApiError 400 (on `field`) for an unknown or
    // expired code.
    Toman priceAfterCode(const std::string& code, Toman price, const char* field) const;

    // The cart row holding the item, for the answers that say whether it is in the cart.
    std::optional<std::int64_t> rowOf(UserId user, const Item& item) const;
    // The items of the user's cart, in row order.
    std::vector<Item> items(UserId user) const;
    // Takes the rows of bought items out. When `paidOrder` is the cart's order, that order is
    // closed: rows left in the cart form a new one.
    void takeOut(UserId user, const std::vector<Item>& bought, std::optional<std::int64_t> paidOrder);

private:
    struct Row {
        std::int64_t id = 0;
        Item item;
        Offer offer;
    };
    struct Cart {
        std::vector<Row> rows; // in the order they were added
        std::optional<std::int64_t> orderId;
    };
    struct Coupon {
        Toman amount = 0;
        bool expired = false;
    };

    void seedRow(const Json& row, const std::string& where);
    static std::vector<Item> itemsOf(const Cart& cart);
    const Coupon& validCoupon(const std::string& code, const char* field) const;
    // What the coupon takes off the cart's first package row, which `packageRow` is set to.
    static Toman discountOn(const Cart& cart, const Coupon& coupon, const Row** packageRow = nullptr);
    void append(Cart& cart, Item item, Offer offer);
    // A new order starts with the next row, so a code checked against the old one is refused.
    static void dropOrderWhenEmpty(Cart& cart);

    const Goods& goods_;
    mutable std::mutex mutex_;
    std::unordered_map<UserId, Cart> carts_;
    std::map<std::string, Coupon> coupons_;
    std::int64_t nextRowId_ = 7001;
    std::int64_t nextOrderId_ = 3001;
};

} // namespace zendor::devserver
