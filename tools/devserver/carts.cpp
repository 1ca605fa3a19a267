#include "tools/devserver/carts.h"

#include <algorithm>

#include "tools/devserver/api_error.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

namespace {

constexpr const char* packageType = "quiz_package";

bool isItemType(const std::string& type)
{
    return type == packageType || type == "subscribe_pack" || type == "exam";
}

const Json& listOr(const Json& seed, const char* key)
{
    static const Json empty = Json::array();
    if (!seed.contains(key))
        return empty;
    if (!seed.at(key).is_array())
        throw SeedError(std::string("seed: cart.") + key + " must be a list");
    return seed.at(key);
}

template <typename T>
T required(const Json& item, const char* list, const char* key)
{
    if (!item.is_object() || !item.contains(key) || item.at(key).is_null())
        throw SeedError(std::string("seed: cart.") + list + "[]." + key + " is missing");
    try {
        return item.at(key).get<T>();
    } catch (const Json::exception&) {
        throw SeedError(std::string("seed: cart.") + list + "[]." + key + " has the wrong kind");
    }
}

} // namespace

Carts::Carts(const Json& seed, const Catalogue& catalogue, const Accounts& accounts,
             const SubscriptionDesk* subscriptions)
    : catalogue_(catalogue), accounts_(accounts), subscriptions_(subscriptions)
{
    if (seed.is_null())
        return;
    if (!seed.is_object())
        throw SeedError("seed: cart must be an object");
    for (const Json& item : listOr(seed, "rows"))
        seedRow(item);
    for (const Json& item : listOr(seed, "coupon_codes")) {
        const bool expired = item.contains("expired") && required<bool>(item, "coupon_codes", "expired");
        coupons_[required<std::string>(item, "coupon_codes", "code")] = {
            required<double>(item, "coupon_codes", "amount"), expired};
    }
}

// A package row takes its title, price and category chain from the catalogue; a plan or exam
// row (neither is seeded elsewhere yet) carries its own.
void Carts::seedRow(const Json& item)
{
    const auto user = required<std::int64_t>(item, "rows", "user_id");
    const auto type = required<std::string>(item, "rows", "item_type");
    const auto itemId = required<std::int64_t>(item, "rows", "item_id");
    if (!isItemType(type))
        throw SeedError("seed: cart.rows[].item_type is not an item type: " + type);
    if (type == packageType) {
        if (!catalogue_.package(itemId))
            throw SeedError("seed: cart.rows[] names unknown package " + std::to_string(itemId));
        append(carts_[user], packageRow(itemId));
        return;
    }
    append(carts_[user],
           Row{0, type, itemId, required<std::string>(item, "rows", "title"), required<double>(item, "rows", "price"),
               Json(required<std::string>(item, "rows", "description"))});
}

Carts::Row Carts::packageRow(std::int64_t packageId) const
{
    const SeedPackage& package = *catalogue_.package(packageId);
    return Row{0, packageType, package.id, package.title, package.price, catalogue_.categoryChain(package.categoryId)};
}

std::optional<Carts::Row> Carts::planRow(std::int64_t planId) const
{
    const SubscribePackAndPlan found = subscriptions_ ? subscriptions_->packAndPlan(planId) : SubscribePackAndPlan{};
    if (!found.pack)
        return std::nullopt;
    return Row{0,
               "subscribe_pack",
               planId,
               found.pack->title + " - " + found.plan->title,
               found.plan->price,
               Json(found.pack->title)};
}

void Carts::append(Cart& cart, Row row)
{
    row.id = nextRowId_++;
    cart.rows.push_back(std::move(row));
    if (!cart.orderId)
        cart.orderId = nextOrderId_++;
}

// A new order starts with the next row, so a code checked against the old one is refused.
void Carts::dropOrderWhenEmpty(Cart& cart)
{
    if (cart.rows.empty())
        cart.orderId.reset();
}

Json Carts::list(UserId user) const
{
    const std::lock_guard lock(mutex_);
    Json rows = Json::array();
    double total = 0;
    std::optional<std::int64_t> orderId;
    if (const auto found = carts_.find(user); found != carts_.end()) {
        for (const Row& row : found->second.rows) {
            rows.push_back(Json{{"id", row.id},
                                {"item_id", row.itemId},
                                {"item_type", row.itemType},
                                {"item_title", row.title},
                                {"item_price", row.price},
                                {"item_description", row.description}});
            total += row.price;
        }
        orderId = found->second.orderId;
    }
    return Json{{"item_list", std::move(rows)},
                {"total_amount", total},
                {"order_id", orderId ? Json(*orderId) : Json(nullptr)}};
}

Json Carts::add(UserId user, const CartAddition& addition)
{
    if (!isItemType(addition.itemType))
        throw ApiError(badRequest, texts::fieldHasWrongKind("item_type"), "item_type");
    std::optional<Row> added;
    if (addition.itemType == packageType && catalogue_.package(addition.itemId))
        added = packageRow(addition.itemId);
    else if (addition.itemType == "subscribe_pack")
        added = planRow(addition.itemId);
    if (!added)
        throw ApiError(badRequest, texts::unknownCartItem, "item_id");
    if (addition.itemType == packageType && accounts_.owns(user, addition.itemId))
        throw ApiError(badRequest, texts::cartItemBought, "item_id");
    const std::lock_guard lock(mutex_);
    Cart& cart = carts_[user];
    const bool inCart = std::any_of(cart.rows.begin(), cart.rows.end(), [&addition](const Row& row) {
        return row.itemType == addition.itemType && row.itemId == addition.itemId;
    });
    if (inCart)
        throw ApiError(badRequest, texts::cartItemAlreadyAdded, "item_id");
    append(cart, std::move(*added));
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

const Carts::Coupon& Carts::validCoupon(const std::string& code, const char* field) const
{
    const auto coupon = coupons_.find(code);
    if (coupon == coupons_.end())
        throw ApiError(badRequest, texts::unknownCouponCode, field);
    if (coupon->second.expired)
        throw ApiError(badRequest, texts::expiredCouponCode, field);
    return coupon->second;
}

double Carts::discountOn(const Cart& cart, const Coupon& coupon, const Row** packageRow)
{
    const std::vector<Row>& rows = cart.rows;
    const auto package =
        std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.itemType == packageType; });
    if (package == rows.end())
        throw ApiError(badRequest, texts::couponNotForCart, "coupon_code");
    if (packageRow)
        *packageRow = &*package;
    return std::min(coupon.amount, package->price);
}

Json Carts::checkCoupon(UserId user, const std::string& code, std::int64_t orderId) const
{
    const std::lock_guard lock(mutex_);
    const Coupon& coupon = validCoupon(code, "coupon_code");
    const auto cart = carts_.find(user);
    if (cart == carts_.end() || cart->second.orderId != orderId)
        throw ApiError(badRequest, texts::unknownOrder, "order_id");
    const Row* package = nullptr;
    const double discount = discountOn(cart->second, coupon, &package);
    return Json{{"item_id", package->itemId},
                {"item_type", package->itemType},
                {"item_price", package->price - discount},
                {"coupon_code_discount", discount},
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
        order.items.push_back({row.itemType, row.itemId});
        order.total += row.price;
    }
    if (code)
        order.total -= discountOn(cart->second, validCoupon(*code, "discount_code"));
    return order;
}

double Carts::priceAfterCode(const std::string& code, double price, const char* field) const
{
    const std::lock_guard lock(mutex_);
    return std::max(0.0, price - validCoupon(code, field).amount);
}

std::optional<std::int64_t> Carts::rowOf(UserId user, const std::string& itemType, std::int64_t itemId) const
{
    const std::lock_guard lock(mutex_);
    const auto cart = carts_.find(user);
    if (cart == carts_.end())
        return std::nullopt;
    for (const Row& row : cart->second.rows) {
        if (row.itemType == itemType && row.itemId == itemId)
            return row.id;
    }
    return std::nullopt;
}

} // namespace zendor::devserver
