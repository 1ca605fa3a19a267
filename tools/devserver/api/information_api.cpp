/*
 * Serves the update notice and the about text from the seed, and the server's time, all without
 * signing in.
 */
#include "tools/devserver/api/api_families.h"

namespace zendor::devserver {

void registerInformationApi(Router& router, Services& services)
{
    router.add(Method::get, "zendor-information/force-update", Access::open,
               [&services](const Call&) { return ok(services.seed.forceUpdate); });

    router.add(Method::get, "zendor-information/about-us", Access::open,
               [&services](const Call&) { return ok(services.seed.aboutUs); });

    // Takes the time from services.exams instead of reading a clock of its own.
    router.add(Method::get, "zendor-information/time", Access::open,
               [&services](const Call&) { return ok(isoUtc(services.exams.now())); });
}

} // namespace zendor::devserver
