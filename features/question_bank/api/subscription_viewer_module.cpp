/*
 * Wires the page that reviews a subscription's test package: one controller and one route that
 * names it.
 */
#include "features/question_bank/api/subscription_viewer_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_page.h"

namespace zendor::question_bank {

void registerSubscriptionViewer(ServiceLocator& locator)
{
    // The controller is given the locator itself, so what it depends on cannot be read from this
    // line.
    registerFactory<SubscriptionReviewTestPackageController>(locator, Using<ServiceLocator>{});
}

void addSubscriptionViewerRoutes(RouteTable& table)
{
    // The ids are testPackageId, then categoryId, where the review route takes a course id.
    table.page<SubscriptionReviewTestPackagePage, SubscriptionReviewTestPackageController, std::optional<QString>,
               qint64, qint64>(routes::subscriptionReviewTestPackage, withServices<ServiceLocator>);
}

} // namespace zendor::question_bank
