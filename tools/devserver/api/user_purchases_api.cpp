#include "tools/devserver/api/api_families.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include "tools/devserver/api_error.h"
#include "tools/devserver/media.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/text_search.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

namespace {

// "cat_id" names the category the package is asked for in; the seed gives each package one.
std::optional<std::int64_t> categoryQuery(const httplib::Request& request)
{
    if (!request.has_param("cat_id"))
        return std::nullopt;
    static const std::regex integer("-?[0-9]{1,18}");
    const std::string value = request.get_param_value("cat_id");
    if (!std::regex_match(value, integer))
        throw ApiError(badRequest, texts::fieldHasWrongKind("cat_id"), "cat_id");
    return std::stoll(value);
}

// Bought, or opened by a running subscription in the lesson "cat_id" names.
bool mayRead(Services& services, const Call& call, std::int64_t packageId, std::optional<std::int64_t> categoryId)
{
    if (services.accounts.owns(call.user(), packageId))
        return true;
    return categoryId && services.subscriptions.opens(call.user(), packageId, *categoryId, utcNow());
}

// The questions of a package the user may read, as the package file and the detail answer carry them.
Reply packageDetail(Services& services, const Call& call)
{
    const std::optional<std::int64_t> categoryId = categoryQuery(call.request());
    const std::int64_t packageId = call.pathId();
    const SeedPackage* package = services.catalogue.package(packageId);
    if (!package || !mayRead(services, call, packageId, categoryId))
        throw ApiError(notFound, texts::packageNotPurchased);
    return ok(withMediaOrigin(package->questions, services.origin));
}

// "root-…-course", the path the search looks in.
std::string chainPath(const Json& chain)
{
    const std::string title = chain.at("title").get<std::string>();
    const Json& parent = chain.at("parent");
    return parent.is_null() ? title : chainPath(parent) + "-" + title;
}

// One course with the user's packages in it, as the purchased list sends it.
Json courseEntry(const Catalogue& catalogue, std::int64_t courseId, const std::vector<const SeedPackage*>& packages)
{
    const Json chain = catalogue.categoryChain(courseId);
    Json list = Json::array();
    for (const SeedPackage* package : packages)
        list.push_back(Json{{"id", package->id},
                            {"title", package->title},
                            {"category", chain.at("title")},
                            {"quiz_count", package->questions.size()}});
    return Json{{"category", chain}, {"quiz_packages", std::move(list)}};
}

bool matches(const Json& entry, const std::string& search)
{
    if (holdsSearch(chainPath(entry.at("category")), search))
        return true;
    const Json& packages = entry.at("quiz_packages");
    return std::any_of(packages.begin(), packages.end(), [&search](const Json& package) {
        return holdsSearch(package.at("title").get<std::string>(), search);
    });
}

// The courses holding packages the user owns, by course id, each with its packages by id.
Reply purchasedCourses(Services& services, const Call& call)
{
    const std::size_t page = pageParameter(call.request());
    const std::string search = call.request().get_param_value("search");
    std::map<std::int64_t, std::vector<const SeedPackage*>> byCourse;
    for (const std::int64_t id : services.accounts.ownedPackages(call.user()))
        if (const SeedPackage* package = services.catalogue.package(id))
            byCourse[package->categoryId].push_back(package);
    std::vector<Json> found;
    for (auto& [courseId, packages] : byCourse) {
        std::sort(packages.begin(), packages.end(),
                  [](const SeedPackage* a, const SeedPackage* b) { return a->id < b->id; });
        Json entry = courseEntry(services.catalogue, courseId, packages);
        if (matches(entry, search))
            found.push_back(std::move(entry));
    }
    return pageOfRows(found.size(), page, [&found](std::size_t i) { return found[i]; });
}

} // namespace

void registerUserPurchasesApi(Router& router, Services& services)
{
    router.add(Method::get, "user-purchases/quiz-package/list", Access::signedIn,
               [&services](const Call& call) { return purchasedCourses(services, call); });
    router.add(Method::get, "user-purchases/quiz-package/detail/([0-9]{1,18})", Access::signedIn,
               [&services](const Call& call) { return packageDetail(services, call); });
}

} // namespace zendor::devserver
