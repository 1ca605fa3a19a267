/*
 * Wires the purchased-packages pages to the locator and the route table. The controller is built
 * on the use case, and that on the MyPackagesRepository which registerServices sets up through
 * registerDownloads. Both routes name the same controller type.
 */
#include "features/question_bank/api/purchased_packages_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/purchased_packages/presentation/download_packages_page.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_page.h"

namespace zendor::question_bank {

void registerPurchasedPackages(ServiceLocator& locator)
{
    registerLazySingleton<GetPurchasedPackagesUseCase>(locator, Using<MyPackagesRepository>{});
    registerFactory<PurchasedPackagesController>(locator, Using<GetPurchasedPackagesUseCase>{});
}

void addPurchasedPackagesRoutes(RouteTable& table)
{
    table.page<PurchasedPackagesPage, PurchasedPackagesController>(routes::purchasedPackages,
                                                                   withServices<ServiceLocator>);
    // The optional lets the page be opened without a course; an argument that is given has to be a
    // PurchasedCoursePtr.
    table.page<DownloadPackagesPage, PurchasedPackagesController, std::optional<PurchasedCoursePtr>>(
        routes::downloadPackages, withServices<ServiceLocator>);
}

} // namespace zendor::question_bank
