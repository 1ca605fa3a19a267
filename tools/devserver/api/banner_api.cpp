#include "tools/devserver/api/api_families.h"
#include "tools/devserver/media.h"

namespace zendor::devserver {
namespace {

// The seeded banners of the usage asked for ("Application" or "Site"), all without one.
Reply banners(Services& services, const Call& call)
{
    const bool filtered = call.request().has_param("banner_usage");
    const std::string usage = call.request().get_param_value("banner_usage");
    Json rows = Json::array();
    for (const Json& banner : services.seed.banners) {
        if (!filtered || banner["banner_usage"] == usage)
            rows.push_back(banner);
    }
    return ok(withMediaOrigin(std::move(rows), services.origin));
}

} // namespace

void registerBannerApi(Router& router, Services& services)
{
    router.add(Method::get, "banner/list", Access::signedIn,
               [&services](const Call& call) { return banners(services, call); });
}

} // namespace zendor::devserver
