/*
 * Answers questions about an item by its type, passing each to the part that holds the data: the
 * catalogue and accounts for packages, the subscription desk for plans, the exams for exams. Goods
 * keeps no state of its own beyond references to these four, which must outlive it. An unknown
 * type falls through every branch and ends as no offer, not owned or not granted. `grant` builds
 * on `offer`, so what has no offer cannot be granted.
 */
#include "tools/devserver/goods.h"

#include <algorithm>

#include "tools/devserver/texts.h"

namespace zendor::devserver {
namespace {

std::string textOfRow(const Json& row, const char* key)
{
    const auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

Goods::Goods(const Catalogue& catalogue, Accounts& accounts, SubscriptionDesk& subscriptions, Exams& exams)
    : catalogue_(catalogue), accounts_(accounts), subscriptions_(subscriptions), exams_(exams)
{
}

bool Goods::isItemType(const std::string& type)
{
    return type == item_type::package || type == item_type::plan || type == item_type::exam;
}

// A plan is titled by pack and plan together: pack "Gold" with plan "Monthly" gives "Gold -
// Monthly". The branch tests only `pack` before it reads `plan`, so it counts on packAndPlan
// setting both or neither.
std::optional<Offer> Goods::offer(const Item& item) const
{
    if (item.type == item_type::package) {
        const SeedPackage* package = catalogue_.package(item.id);
        if (!package)
            return std::nullopt;
        return Offer{package->title, package->price, catalogue_.categoryChain(package->categoryId),
                     texts::packagePurchaseReceipt};
    }
    if (item.type == item_type::plan) {
        const SubscribePackAndPlan found = subscriptions_.packAndPlan(item.id);
        if (!found.pack)
            return std::nullopt;
        return Offer{found.pack->title + " - " + found.plan->title, found.plan->price, Json(found.pack->title),
                     texts::planPurchaseReceipt};
    }
    if (item.type == item_type::exam) {
        const std::optional<Json> row = exams_.row(item.id);
        if (!row)
            return std::nullopt;
        // The price may be dereferenced because `row` has just shown that the exam is known.
        return Offer{textOfRow(*row, "title"), *exams_.price(item.id), Json(textOfRow(*row, "owner")),
                     texts::examPurchaseReceipt};
    }
    return std::nullopt;
}

// For a plan the pack decides, not the plan id: holding one plan of a pack makes its other plans
// count as owned too, as long as the subscription runs at the moment of the call.
bool Goods::owns(UserId user, const Item& item) const
{
    if (item.type == item_type::package)
        return accounts_.owns(user, item.id);
    if (item.type == item_type::plan) {
        const SubscribePackAndPlan found = subscriptions_.packAndPlan(item.id);
        return found.pack && subscriptions_.holds(user, found.pack->id, utcNow());
    }
    return item.type == item_type::exam && exams_.isHeld(user, item.id);
}

std::optional<std::string> Goods::planRefusal(UserId user, const Item& item, const std::vector<Item>& beside) const
{
    if (item.type != item_type::plan)
        return std::nullopt;
    const SeedSubscribePack* pack = subscriptions_.packAndPlan(item.id).pack;
    if (!pack)
        return std::nullopt;
    if (subscriptions_.holds(user, pack->id, utcNow()))
        return texts::planOfHeldPack;
    // The item may itself stand in `beside`, so its own id is skipped: with plans 1 and 2 in one
    // pack, plan 1 beside {1} passes and beside {1, 2} is refused. Packs are compared by address,
    // so packAndPlan has to return the same object for the same pack.
    const bool anotherPlan = std::any_of(beside.begin(), beside.end(), [&](const Item& other) {
        return other.type == item_type::plan && other.id != item.id &&
               subscriptions_.packAndPlan(other.id).pack == pack;
    });
    if (anotherPlan)
        return texts::otherPlanOfPackInCart;
    return std::nullopt;
}

bool Goods::grant(UserId user, const Item& item)
{
    // This also rules out unknown types, which is why the last branch can take the item for an
    // exam.
    if (!offer(item))
        return false;
    if (item.type == item_type::package)
        accounts_.grantPackage(user, item.id);
    else if (item.type == item_type::plan)
        return subscriptions_.grant(user, item.id);
    else
        return exams_.grant(user, item.id);
    return true;
}

} // namespace zendor::devserver
