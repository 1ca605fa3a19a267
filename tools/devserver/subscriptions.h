#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/devserver/json.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// A lesson of a subscription pack: a category and the packages it opens.
struct SeedSubscriptionLesson {
    std::int64_t categoryId = 0;
    std::vector<std::int64_t> packages;
};

struct SeedSubscribePack {
    std::int64_t id = 0;
    std::string title;
    std::vector<SeedSubscriptionLesson> lessons;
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

// Reads document["subscriptions"]; absent gives none. Throws SeedError.
SeedSubscriptions parseSubscriptions(const Json& document);

} // namespace zendor::devserver
