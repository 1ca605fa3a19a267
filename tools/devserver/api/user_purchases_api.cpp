#include "tools/devserver/api/api_families.h"

#include <optional>
#include <regex>

#include "tools/devserver/api_error.h"
#include "tools/devserver/media.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
namespace {

constexpr int badRequest = 400;
constexpr int notFound = 404;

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
    const std::int64_t packageId = std::stoll(call.request().matches[1].str());
    const SeedPackage* package = services.catalogue.package(packageId);
    if (!package || !mayRead(services, call, packageId, categoryId))
        throw ApiError(notFound, texts::packageNotPurchased);
    return ok(withMediaOrigin(package->questions, services.origin));
}

} // namespace

void registerUserPurchasesApi(Router& router, Services& services)
{
    router.add(Method::get, "user-purchases/quiz-package/detail/([0-9]{1,18})", Access::signedIn,
               [&services](const Call& call) { return packageDetail(services, call); });
}

} // namespace zendor::devserver
