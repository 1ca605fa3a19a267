#include "tools/devserver/api/api_families.h"

#include <algorithm>
#include <regex>

#include "tools/devserver/api_error.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
namespace {

constexpr int badRequest = 400;
constexpr int notFound = 404;
constexpr std::size_t pageSize = 20;

std::size_t pageOf(const httplib::Request& request)
{
    if (!request.has_param("page"))
        return 1;
    static const std::regex positive("[1-9][0-9]{0,5}");
    const std::string page = request.get_param_value("page");
    if (!std::regex_match(page, positive))
        throw ApiError(badRequest, texts::fieldHasWrongKind("page"), "page");
    return std::stoul(page);
}

Json listItem(Services& services, UserId user, const SeedPackage& package)
{
    Json item = services.catalogue.packageListItem(package, services.accounts.owns(user, package.id),
                                                   services.carts.rowOf(user, "quiz_package", package.id));
    item["comments_count"] = services.comments.page(package.id, 1).second;
    const std::optional<double> rating = services.comments.userStarRate(user, package.id);
    item["user_star_rate"] = rating ? Json(*rating) : Json(nullptr);
    return item;
}

Reply listPackages(Services& services, const Call& call, std::optional<std::int64_t> courseId)
{
    if (courseId && !services.catalogue.hasCategory(*courseId))
        throw ApiError(notFound, texts::notFound);
    const std::size_t page = pageOf(call.request());
    const std::vector<const SeedPackage*> found =
        services.catalogue.packagesUnder(courseId, call.request().get_param_value("search"));
    Json rows = Json::array();
    for (std::size_t i = (page - 1) * pageSize; i < std::min(found.size(), page * pageSize); ++i)
        rows.push_back(listItem(services, call.user(), *found[i]));
    const int lastPage = std::max(1, int((found.size() + pageSize - 1) / pageSize));
    return {200, envelope(std::move(rows), PageInfo{int(found.size()), int(pageSize), int(page), lastPage})};
}

Reply suggestedPackages(Services& services, const Call& call)
{
    Json rows = Json::array();
    for (const SeedPackage* package : services.catalogue.suggestedPackages())
        rows.push_back(listItem(services, call.user(), *package));
    return ok(std::move(rows));
}

} // namespace

void registerCatalogueApi(Router& router, Services& services)
{
    router.add(Method::get, "quiz/package", Access::signedIn,
               [&services](const Call& call) { return listPackages(services, call, std::nullopt); });
    router.add(Method::get, "quiz/category/list/packs/(\\d+)", Access::signedIn, [&services](const Call& call) {
        return listPackages(services, call, std::stoll(call.request().matches[1].str()));
    });
    router.add(Method::get, "quiz/suggested-package", Access::signedIn,
               [&services](const Call& call) { return suggestedPackages(services, call); });
}

} // namespace zendor::devserver
