/*
 * Lists quiz packages for a signed-in user: without a category, under one category, or the
 * suggested ones. The routes differ in how they pick SeedPackage pointers from services.catalogue.
 * packageRecord then turns each pointer into a row that mixes seed data with the user's own
 * purchases, cart and rating.
 */
#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::notFound;

namespace {

Reply listPackages(Services& services, const Call& call, std::optional<std::int64_t> courseId)
{
    // An unknown category gives the not-found error instead of an empty list; without an id there
    // is nothing to check.
    if (courseId && !services.catalogue.hasCategory(*courseId))
        throw ApiError(notFound, texts::notFound);
    const std::size_t page = pageParameter(call.request());
    const std::vector<const SeedPackage*> found =
        services.catalogue.packagesUnder(courseId, call.request().get_param_value("search"));
    return pageOfRows(found.size(), page,
                      [&](std::size_t i) { return packageRecord(services, call.user(), *found[i]); });
}

Reply suggestedPackages(Services& services, const Call& call)
{
    Json rows = Json::array();
    for (const SeedPackage* package : services.catalogue.suggestedPackages())
        rows.push_back(packageRecord(services, call.user(), *package));
    return ok(std::move(rows));
}

} // namespace

// Shared by the lists here and by the exam package result route, so a package has the same row in
// all of them.
Json packageRecord(Services& services, UserId user, const SeedPackage& package)
{
    // The cart lookup takes the type along with the id, since exams have cart rows too.
    Json item = services.catalogue.packageListItem(package, services.accounts.owns(user, package.id),
                                                   services.carts.rowOf(user, {item_type::package, package.id}));
    item["comments_count"] = services.comments.listed(package.id).size();
    const std::optional<double> rating = services.comments.userStarRate(user, package.id);
    // The key is present even without a rating, as null.
    item["user_star_rate"] = rating ? Json(*rating) : Json(nullptr);
    return item;
}

void registerCatalogueApi(Router& router, Services& services)
{
    router.add(Method::get, "quiz/package", Access::signedIn,
               [&services](const Call& call) { return listPackages(services, call, std::nullopt); });
    router.add(Method::get, "quiz/category/list/packs/(\\d+)", Access::signedIn,
               [&services](const Call& call) { return listPackages(services, call, call.pathId()); });
    router.add(Method::get, "quiz/suggested-package", Access::signedIn,
               [&services](const Call& call) { return suggestedPackages(services, call); });
}

} // namespace zendor::devserver
