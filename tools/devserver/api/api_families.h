/*
 * Gathers the route registration of the API families, so that one call to registerApiFamilies
 * fills a router. Each family function takes the same router, to which it adds its routes, and the
 * same services, which its handlers work on. packageRecord is the exception: it registers nothing
 * and builds the JSON of one package.
 */
#pragma once

#include "tools/devserver/router.h"
#include "tools/devserver/services.h"

namespace zendor::devserver {

// One function per API family; each registers its own routes.
void registerInformationApi(Router& router, Services& services);
// Login and verify are open to anyone, while refreshing the push token requires a signed-in user.
void registerAccountsApi(Router& router, Services& services);
void registerTokenApi(Router& router, Services& services);
void registerUserPurchasesApi(Router& router, Services& services);
void registerTicketApi(Router& router, Services& services);
void registerWalletApi(Router& router, Services& services);
void registerProfileApi(Router& router, Services& services);
void registerCommentsApi(Router& router, Services& services);
void registerCartApi(Router& router, Services& services);
void registerExamApi(Router& router, Services& services);
void registerPaymentApi(Router& router, Services& services);
void registerCatalogueApi(Router& router, Services& services);
void registerBannerApi(Router& router, Services& services);
void registerSubscriptionsApi(Router& router, Services& services);
// One package as every list answers it, seen from the user: bought, in the cart, rated.
Json packageRecord(Services& services, UserId user, const SeedPackage& package);
void registerCategoryApi(Router& router, Services& services);
void registerExamPackageResultApi(Router& router, Services& services);

// A new family needs both a declaration above and a call here: without the call the program still
// builds, but the family's routes are never added. Being inline, the definition can be included
// from several source files without clashing at link time.
inline void registerApiFamilies(Router& router, Services& services)
{
    registerInformationApi(router, services);
    registerAccountsApi(router, services);
    registerTokenApi(router, services);
    registerUserPurchasesApi(router, services);
    registerTicketApi(router, services);
    registerWalletApi(router, services);
    registerProfileApi(router, services);
    registerCommentsApi(router, services);
    registerCartApi(router, services);
    registerExamApi(router, services);
    registerPaymentApi(router, services);
    registerCatalogueApi(router, services);
    registerBannerApi(router, services);
    registerSubscriptionsApi(router, services);
    registerCategoryApi(router, services);
    registerExamPackageResultApi(router, services);
}

} // namespace zendor::devserver
