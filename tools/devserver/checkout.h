#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/carts.h"
#include "tools/devserver/goods.h"
#include "tools/devserver/json.h"
#include "tools/devserver/log.h"
#include "tools/devserver/money.h"
#include "tools/devserver/store.h"

namespace zendor::devserver {

// "pay_type": "wallet" pays at once, "webgate" at the fake gateway's "pay".
enum class PayBy { wallet, gateway };

// How a payment at the fake gateway ended, for its return link.
struct GatewayOutcome {
    std::string purchaseType;
    bool paid = false;
};

// Where purchases are paid and granted. One purchase at a time: what the user already holds is
// checked, the money taken, the items granted and their cart rows taken out in one step, so two
// purchases of the same item never both pay.
class Checkout {
public:
    static constexpr Toman gatewayMinimum = 1000;

    Checkout(Goods& goods, Store& store, Carts& carts, Log& log);

    // The item as the user may buy it; ApiError 400 on "item_id" for an item that is not for sale,
    // that the user already holds, or a plan Goods::planRefusal refuses beside the cart.
    Offer offerFor(UserId user, const Item& item) const;

    // One item, its price after the code: {"redirect_url", "receipt_id", "wallet_balance"}, the
    // balance when paid from the wallet, the gateway's page on `origin` (this server's) otherwise.
    Json buy(UserId user, const Item& item, const std::optional<std::string>& code, PayBy payBy,
             const std::string& origin);
    // The user's cart as it stands, when `orderId` is its order; ApiError 400 otherwise.
    Json payOrder(UserId user, std::int64_t orderId, const std::optional<std::string>& code, PayBy payBy,
                  const std::string& origin);

    // The bank's "pay" or "cancel" for a waiting payment. A purchase is applied only while none of
    // its items became the user's meanwhile; it then pays exactly the items it was started for.
    // None for an unknown, spent or expired id.
    std::optional<GatewayOutcome> finishAtGateway(const std::string& gatewayId, bool pay);

private:
    // ApiError 400 on `field` for an item that cannot be granted, that the user already holds, or a
    // plan that may not be sold beside the others and the cart's items.
    void requireBuyable(UserId user, const std::vector<Item>& items, const char* field) const;
    bool stillBuyable(const Payment& payment) const;
    Json settle(Payment payment, PayBy payBy, const std::string& origin);
    void grant(const Payment& payment);

    Goods& goods_;
    Store& store_;
    Carts& carts_;
    Log& log_;
    std::mutex till_;
};

} // namespace zendor::devserver
