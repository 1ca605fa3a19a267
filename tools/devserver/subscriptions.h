#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/devserver/json.h"
#include "tools/devserver/money.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// A lesson of a subscription pack: a category and the packages it opens.
struct SeedSubscriptionLesson {
    std::int64_t categoryId = 0;
    std::vector<std::int64_t> packages;
};

// A plan of a pack: what it costs and how many days it runs.
struct SeedSubscriptionPlan {
    std::int64_t id = 0;
    std::string title;
    Toman price = 0;
    int days = 0;
};

struct SeedSubscribePack {
    std::int64_t id = 0;
    std::string title;
    std::vector<SeedSubscriptionLesson> lessons;
    std::vector<SeedSubscriptionPlan> plans;
};

// One subscription a user holds; running until endTime (UTC, "…Z" or "…+00:00").
struct SeedUserSubscription {
    std::int64_t id = 0;
    UserId user = 0;
    std::int64_t pack = 0;
    std::string plan;
    std::string created;
    std::string endTime;
};

// The seed's "subscriptions" block: {"packs": [...], "held": [...]}.
struct SeedSubscriptions {
    std::vector<SeedSubscribePack> packs;
    std::vector<SeedUserSubscription> held;

    // Whether a subscription of the user, running at nowUtc ("YYYY-MM-DDTHH:MM:SS…"), opens the
    // package in the lesson of that category.
    bool opens(UserId user, std::int64_t packageId, std::int64_t categoryId, const std::string& nowUtc) const;
};

struct SubscribePackAndPlan {
    const SeedSubscribePack* pack = nullptr;
    const SeedSubscriptionPlan* plan = nullptr;
};

// The packs and the subscriptions users hold, seeded and bought; every operation is atomic.
class SubscriptionDesk {
public:
    explicit SubscriptionDesk(SeedSubscriptions seed);

    const std::vector<SeedSubscribePack>& packs() const { return packs_; }
    const SeedSubscribePack* pack(std::int64_t id) const;
    // A plan and its pack; both null for an unknown plan.
    SubscribePackAndPlan packAndPlan(std::int64_t planId) const;

    bool opens(UserId user, std::int64_t packageId, std::int64_t categoryId, const std::string& nowUtc) const;
    // A running subscription of the pack, of any plan or (given) of that plan.
    bool holds(UserId user, std::int64_t packId, const std::string& nowUtc,
               const SeedSubscriptionPlan* plan = nullptr) const;
    // The user's subscriptions, newest first.
    std::vector<SeedUserSubscription> heldBy(UserId user) const;
    // A new subscription from now (UTC, with microseconds) for the plan's days; false for an
    // unknown plan.
    bool grant(UserId user, std::int64_t planId);

private:
    const std::vector<SeedSubscribePack> packs_;
    mutable std::mutex mutex_;
    std::vector<SeedUserSubscription> held_;
    std::int64_t nextId_ = 1;
};

// The current UTC time as "YYYY-MM-DDTHH:MM:SS", or with microseconds and "+00:00" after `days`.
std::string utcNow();
std::string utcAfterDays(int days);

// Reads document["subscriptions"]; absent gives none. Throws SeedError.
SeedSubscriptions parseSubscriptions(const Json& document);

} // namespace zendor::devserver
