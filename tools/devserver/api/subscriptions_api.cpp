/*
 * Answers three signed-in GET routes: the subscription packs, the plans of one pack, and the
 * subscriptions the caller holds. The handlers only read: pack, holding and catalogue data come
 * from the shared services, which the routes capture by reference, so the services must outlive
 * the router's use of them. The two paged lists filter by title first, build the rows in full and
 * let pageOfRows cut out the page. The plans of a pack skip both search and paging and go out as
 * raw JSON text.
 */
#include "tools/devserver/api/api_families.h"

#include <set>

#include "tools/devserver/api_error.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/text_search.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::notFound;

namespace {

// A request without the parameter and one with an empty value both give an empty string, so
// callers need no separate case.
std::string searchOf(const httplib::Request& request)
{
    return request.has_param("search") ? request.get_param_value("search") : std::string();
}

std::size_t questionCount(const Services& services, std::int64_t packageId)
{
    // An id the catalogue does not hold counts as 0 instead of failing, so a pack naming such a
    // package can still be listed.
    const SeedPackage* package = services.catalogue.package(packageId);
    return package ? package->questions.size() : 0;
}

std::size_t packQuestionCount(const Services& services, const SeedSubscribePack& pack)
{
    // A set, because lessons of one pack can share a package: lessons with packages {1, 2} and {2,
    // 3} leave 1, 2 and 3, so the questions of package 2 are counted once.
    std::set<std::int64_t> packages;
    for (const SeedSubscriptionLesson& lesson : pack.lessons)
        packages.insert(lesson.packages.begin(), lesson.packages.end());
    std::size_t count = 0;
    for (const std::int64_t id : packages)
        count += questionCount(services, id);
    return count;
}

Reply listPacks(Services& services, const Call& call)
{
    const std::size_t page = pageParameter(call.request());
    const std::string search = searchOf(call.request());
    // Taken once, so that each pack in the answer is judged against the same moment.
    const std::string now = utcNow();
    Json rows = Json::array();
    for (const SeedSubscribePack& pack : services.subscriptions.packs())
        if (holdsSearch(pack.title, search))
            rows.push_back({{"id", pack.id},
                            {"subscribe_pack_name", pack.title},
                            {"subscribe_pack_quiz_count", packQuestionCount(services, pack)},
                            {"user_purchased", services.subscriptions.holds(call.user(), pack.id, now)}});
    // The size is that of the filtered rows, so page numbers run over the matches and not over the
    // whole pack list.
    return pageOfRows(rows.size(), page, [&rows](std::size_t i) { return rows[i]; });
}

// A bare array, without the envelope, as the real server answers it.
Reply listPlans(Services& services, const Call& call)
{
    const SeedSubscribePack* pack = services.subscriptions.pack(call.pathId());
    if (!pack)
        throw ApiError(notFound, texts::unknownSubscribePack);
    const std::string now = utcNow();
    Json plans = Json::array();
    for (const SeedSubscriptionPlan& plan : pack->plans) {
        // The cart row fills both "is_added_to_cart" and "item_cart_id", so the two cannot
        // disagree: no row gives false and null.
        const std::optional<std::int64_t> row = services.carts.rowOf(call.user(), {item_type::plan, plan.id});
        // Here holds gets the plan as well as the pack, while listPacks asks about the pack alone.
        plans.push_back({{"id", plan.id},
                         {"title", plan.title},
                         {"price", thousandsOfToman(plan.price)},
                         {"is_added_to_cart", row.has_value()},
                         {"item_cart_id", row ? Json(*row) : Json(nullptr)},
                         {"user_purchased", services.subscriptions.holds(call.user(), pack->id, now, &plan)}});
    }
    return {200, Json(), RawContent{plans.dump(), "application/json"}};
}

Json lessonOf(const Services& services, const SeedSubscriptionLesson& lesson)
{
    const Json chain = services.catalogue.categoryChain(lesson.categoryId);
    Json packages = Json::array();
    // Summed per lesson with no check across lessons: a package in two lessons counts in both, so
    // the lessons of a pack can add up to more than packQuestionCount gives for it.
    std::size_t count = 0;
    for (const std::int64_t id : lesson.packages) {
        const SeedPackage* package = services.catalogue.package(id);
        count += questionCount(services, id);
        // A package the catalogue lacks keeps its place in the list, with an empty title and a
        // count of 0.
        packages.push_back({{"id", id},
                            {"title", package ? package->title : std::string()},
                            {"test_count", questionCount(services, id)}});
    }
    // Only the id of the direct parent is sent. A parent that is missing or null, as for a root
    // category, becomes null.
    const Json parent =
        chain.contains("parent") && chain.at("parent").is_object() ? chain.at("parent").at("id") : Json();
    return {{"id", lesson.categoryId},
            {"title", chain.value("title", std::string())},
            {"parent", parent},
            {"test_count", count},
            {"packages", std::move(packages)}};
}

Reply listMySubscriptions(Services& services, const Call& call)
{
    const std::size_t page = pageParameter(call.request());
    const std::string search = searchOf(call.request());
    Json rows = Json::array();
    for (const SeedUserSubscription& held : services.subscriptions.heldBy(call.user())) {
        const SeedSubscribePack* pack = services.subscriptions.pack(held.pack);
        // The null check has to come first, because the title is read through the pointer. A
        // subscription whose pack is unknown is left out, since its title and lessons come from
        // the pack.
        if (!pack || !holdsSearch(pack->title, search))
            continue;
        Json lessons = Json::array();
        for (const SeedSubscriptionLesson& lesson : pack->lessons)
            lessons.push_back(lessonOf(services, lesson));
        rows.push_back({{"id", held.id},
                        {"subscribe_pack", pack->title},
                        {"created", held.created},
                        {"end_time", held.endTime},
                        {"subscribe_plan", held.plan},
                        {"lessons", std::move(lessons)}});
    }
    return pageOfRows(rows.size(), page, [&rows](std::size_t i) { return rows[i]; });
}

} // namespace

void registerSubscriptionsApi(Router& router, Services& services)
{
    router.add(Method::get, "subscribe-packs/list", Access::signedIn,
               [&services](const Call& call) { return listPacks(services, call); });
    // At most 18 digits, so the id always fits a signed 64-bit integer; a longer one does not
    // match the route.
    router.add(Method::get, "subscribe-packs/list/([0-9]{1,18})", Access::signedIn,
               [&services](const Call& call) { return listPlans(services, call); });
    router.add(Method::get, "user-purchases/subscribe-pack/list/", Access::signedIn,
               [&services](const Call& call) { return listMySubscriptions(services, call); });
}

} // namespace zendor::devserver
