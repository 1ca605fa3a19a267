/*
 * Reads the seed's subscription packs and held subscriptions, then answers who may open what and
 * adds newly bought subscriptions. parseSubscriptions builds the data that SubscriptionDesk takes
 * over; after that the packs are const and need no lock, while the held list grows through grant
 * under the mutex. Whether a subscription is running is decided by comparing time texts, so
 * parseHeld, utcNow and utcAfterDays must all keep the same leading "YYYY-MM-DDTHH:MM:SS" layout
 * in UTC.
 */
#include "tools/devserver/subscriptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

#include "tools/devserver/seed.h"
#include "tools/devserver/seed_fields.h"

namespace zendor::devserver {
namespace {

using namespace seed_fields;

SeedSubscriptionLesson parseLesson(const Json& item, const std::string& where)
{
    SeedSubscriptionLesson lesson{requireInteger(item, "category_id", where), {}};
    for (const Json& id : requireArray(item, "packages", where)) {
        // Checked here because get would quietly cut a fraction, turning 12.5 into package 12.
        if (!id.is_number_integer())
            fail(where + ".packages", "must hold package ids");
        lesson.packages.push_back(id.get<std::int64_t>());
    }
    return lesson;
}

SeedSubscriptionPlan parsePlan(const Json& item, const std::string& where)
{
    // The values follow the field order of SeedSubscriptionPlan. Braces evaluate from left to
    // right, so the first wrong field is the one reported.
    return {requireInteger(item, "id", where), requireText(item, "title", where), requireAmount(item, "price", where),
            static_cast<int>(requireInteger(item, "days", where))};
}

SeedSubscribePack parsePack(const Json& item, const std::string& where)
{
    SeedSubscribePack pack{requireInteger(item, "id", where), requireText(item, "title", where), {}, {}};
    // Plans may be left out, but a "plans" key holding null fails, since requireArray counts null
    // as missing. A pack without plans can still be held through the seed, though grant cannot
    // reach it. "lessons" must be present, even if empty.
    if (item.contains("plans")) {
        const Json& plans = requireArray(item, "plans", where);
        for (std::size_t i = 0; i < plans.size(); ++i)
            pack.plans.push_back(parsePlan(plans[i], element(where + ".plans", i)));
    }
    const Json& lessons = requireArray(item, "lessons", where);
    for (std::size_t i = 0; i < lessons.size(); ++i)
        pack.lessons.push_back(parseLesson(lessons[i], element(where + ".lessons", i)));
    return pack;
}

SeedUserSubscription parseHeld(const Json& item, const std::string& where)
{
    // Fixed-width digits and a UTC ending are what allow end times to be compared as plain text;
    // another offset such as +03:30 would sort wrongly and is refused. Static, so the pattern is
    // built once.
    static const std::regex utcTime(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|\+00:00)$)");
    SeedUserSubscription held{requireInteger(item, "id", where),   requireInteger(item, "user", where),
                              requireInteger(item, "pack", where), requireText(item, "plan", where),
                              requireText(item, "created", where), requireText(item, "end_time", where)};
    if (!std::regex_match(held.endTime, utcTime))
        fail(where + ".end_time", "must be a UTC time such as 2030-01-01T00:00:00.000000+00:00");
    return held;
}

} // namespace

bool SeedSubscriptions::opens(UserId user, std::int64_t packageId, std::int64_t categoryId,
                              const std::string& nowUtc) const
{
    // Both times are UTC and written alike, so their first 19 characters order them.
    const auto running = [&](const SeedUserSubscription& subscription) {
        // The comparison is strict and ignores fractions: with an end of 12:00:00.900000, the
        // subscription is already over when now reads 12:00:00.
        return subscription.user == user && subscription.endTime.substr(0, 19) > nowUtc.substr(0, 19);
    };
    const auto opensInLesson = [&](const SeedSubscribePack& pack) {
        return std::any_of(pack.lessons.begin(), pack.lessons.end(), [&](const SeedSubscriptionLesson& lesson) {
            // Category and package must match within the same lesson; a package listed under
            // another category of the pack does not count.
            return lesson.categoryId == categoryId &&
                   std::find(lesson.packages.begin(), lesson.packages.end(), packageId) != lesson.packages.end();
        });
    };
    return std::any_of(held.begin(), held.end(), [&](const SeedUserSubscription& subscription) {
        if (!running(subscription))
            return false;
        const auto pack = std::find_if(packs.begin(), packs.end(),
                                       [&](const SeedSubscribePack& p) { return p.id == subscription.pack; });
        // A subscription whose pack is not found opens nothing, and the search goes on with the
        // user's next one.
        return pack != packs.end() && opensInLesson(*pack);
    });
}

std::string utcNow()
{
    // Gives exactly the 19 characters that opens and holds compare, with no fraction or zone.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

std::string utcAfterDays(int days)
{
    // One clock reading supplies both the seconds and the fraction, so they cannot disagree at a
    // second boundary. A day is a flat 24 hours, which suits UTC as it has no daylight saving.
    const auto at = std::chrono::system_clock::now() + std::chrono::hours(24) * days;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    // The remainder drops whole seconds: 1,700,000,000,123,456 microseconds leave 123456. The zero
    // padding below matters for small values, as 42 must become ".000042" and not ".42".
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%06lld+00:00", static_cast<long long>(micros));
    return std::string(text) + fraction;
}

SubscriptionDesk::SubscriptionDesk(SeedSubscriptions seed) : packs_(std::move(seed.packs)), held_(std::move(seed.held))
{
    // Starts new ids above the highest seeded one: held ids 3 and 7 give 8, and an empty list
    // leaves 1. It walks held_, not seed.held, which has just been moved from.
    for (const SeedUserSubscription& held : held_)
        nextId_ = std::max(nextId_, held.id + 1);
}

const SeedSubscribePack* SubscriptionDesk::pack(std::int64_t id) const
{
    const auto found =
        std::find_if(packs_.begin(), packs_.end(), [id](const SeedSubscribePack& p) { return p.id == id; });
    // The pointer leads into packs_, which never changes, so it stays valid as long as the desk
    // does.
    return found == packs_.end() ? nullptr : &*found;
}

SubscribePackAndPlan SubscriptionDesk::packAndPlan(std::int64_t planId) const
{
    // The search takes a plan id alone, so ids should be unique across packs; with a duplicate,
    // the first in seed order wins.
    for (const SeedSubscribePack& pack : packs_)
        for (const SeedSubscriptionPlan& plan : pack.plans)
            if (plan.id == planId)
                return {&pack, &plan};
    return {};
}

bool SubscriptionDesk::opens(UserId user, std::int64_t packageId, std::int64_t categoryId,
                             const std::string& nowUtc) const
{
    const std::lock_guard lock(mutex_);
    // Copies both lists into a temporary so that the access rule lives only in
    // SeedSubscriptions::opens. The lock must last through the copy, as grant may be growing
    // held_.
    return SeedSubscriptions{packs_, held_}.opens(user, packageId, categoryId, nowUtc);
}

bool SubscriptionDesk::holds(UserId user, std::int64_t packId, const std::string& nowUtc,
                             const SeedSubscriptionPlan* plan) const
{
    const std::lock_guard lock(mutex_);
    return std::any_of(held_.begin(), held_.end(), [&](const SeedUserSubscription& held) {
        return held.user == user && held.pack == packId && held.endTime.substr(0, 19) > nowUtc.substr(0, 19) &&
               (!plan || held.plan == plan->title);
    });
}

std::vector<SeedUserSubscription> SubscriptionDesk::heldBy(UserId user) const
{
    const std::lock_guard lock(mutex_);
    std::vector<SeedUserSubscription> mine;
    // grant appends at the end, so walking backwards gives the newest first. The entries are
    // copied, which lets the caller use them after the lock is gone.
    for (auto held = held_.rbegin(); held != held_.rend(); ++held)
        if (held->user == user)
            mine.push_back(*held);
    return mine;
}

bool SubscriptionDesk::grant(UserId user, std::int64_t planId)
{
    // Looked up before locking, which is fine because packs_ is const; packAndPlan sets both
    // pointers or neither, so testing the pack is enough.
    const SubscribePackAndPlan bought = packAndPlan(planId);
    if (!bought.pack)
        return false;
    const std::lock_guard lock(mutex_);
    // The id is drawn and the entry added under one lock, so ids stay unique. A second purchase
    // does not extend a running one: two 30-day grants made today run side by side and end
    // together, 30 days from now.
    held_.push_back(
        {nextId_++, user, bought.pack->id, bought.plan->title, utcAfterDays(0), utcAfterDays(bought.plan->days)});
    return true;
}

SeedSubscriptions parseSubscriptions(const Json& document)
{
    SeedSubscriptions subscriptions;
    // Only a missing key means no subscriptions. Once the block is there, both "packs" and "held"
    // are required, though either may be empty.
    if (!document.contains("subscriptions"))
        return subscriptions;
    const Json& block = document.at("subscriptions");
    const Json& packs = requireArray(block, "packs", "subscriptions");
    for (std::size_t i = 0; i < packs.size(); ++i)
        subscriptions.packs.push_back(parsePack(packs[i], element("subscriptions.packs", i)));
    const Json& held = requireArray(block, "held", "subscriptions");
    for (std::size_t i = 0; i < held.size(); ++i) {
        SeedUserSubscription subscription = parseHeld(held[i], element("subscriptions.held", i));
        // Packs are read first so that each held entry can be checked against them; a wrong pack
        // id then stops the start instead of leaving a subscription that opens nothing.
        if (std::none_of(subscriptions.packs.begin(), subscriptions.packs.end(),
                         [&](const SeedSubscribePack& p) { return p.id == subscription.pack; }))
            fail(element("subscriptions.held", i), "names an unknown pack " + std::to_string(subscription.pack));
        subscriptions.held.push_back(std::move(subscription));
    }
    return subscriptions;
}

} // namespace zendor::devserver
