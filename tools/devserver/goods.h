#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/accounts.h"
#include "tools/devserver/catalogue.h"
#include "tools/devserver/exams.h"
#include "tools/devserver/json.h"
#include "tools/devserver/money.h"
#include "tools/devserver/subscriptions.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// The kinds of thing the store sells, by the names the API gives them.
namespace item_type {
inline constexpr const char* package = "quiz_package";
inline constexpr const char* plan = "subscribe_pack";
inline constexpr const char* exam = "exam";
} // namespace item_type

// One thing for sale: a package, a subscription plan or an online exam, by its id in its kind.
struct Item {
    std::string type;
    std::int64_t id = 0;

    bool operator==(const Item&) const = default;
};

// What an item costs and how a cart row and a receipt name it.
struct Offer {
    std::string title;
    Toman price = 0;
    Json description; // a package's category chain, else a text
    std::string receipt;
};

// The one place that knows, for every kind of item, what is for sale, at what price, who
// holds it and how a purchase grants it.
class Goods {
public:
    Goods(const Catalogue& catalogue, Accounts& accounts, SubscriptionDesk& subscriptions, Exams& exams);

    static bool isItemType(const std::string& type);

    // None for an item that is not for sale.
    std::optional<Offer> offer(const Item& item) const;
    // A package the user owns, a plan of a pack the user holds a running subscription of, an
    // exam the user holds.
    bool owns(UserId user, const Item& item) const;
    // A pack sells one plan to a user at a time: why a plan may not be sold now, while the user
    // holds a subscription of its pack or beside another plan of its pack in `beside` (the cart,
    // the order). None for a plan that may be sold and for every other kind of item.
    std::optional<std::string> planRefusal(UserId user, const Item& item, const std::vector<Item>& beside) const;
    // False for an item that is not for sale.
    bool grant(UserId user, const Item& item);

private:
    const Catalogue& catalogue_;
    Accounts& accounts_;
    SubscriptionDesk& subscriptions_;
    Exams& exams_;
};

} // namespace zendor::devserver
