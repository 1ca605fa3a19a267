#include "tools/devserver/api/api_families.h"

#include <regex>

#include "tools/devserver/api_error.h"
#include "tools/devserver/media.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
namespace {

constexpr int badRequest = 400;
constexpr int notFound = 404;

// "cat_id" names the category the package is asked for in; the seed gives each package one.
void checkCategoryQuery(const httplib::Request& request)
{
    if (!request.has_param("cat_id"))
        return;
    static const std::regex integer("-?[0-9]{1,18}");
    if (!std::regex_match(request.get_param_value("cat_id"), integer))
        throw ApiError(badRequest, texts::fieldHasWrongKind("cat_id"), "cat_id");
}

// The questions of a package the user owns, as the package file and the detail answer carry them.
Reply packageDetail(Services& services, const Call& call)
{
    checkCategoryQuery(call.request());
    const std::int64_t packageId = std::stoll(call.request().matches[1].str());
    const SeedPackage* package = services.catalogue.package(packageId);
    if (!package || !services.accounts.owns(call.user(), packageId))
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
