/*
 * Wires the two review pages. Both controllers read the questions through LocalDataSource, and the
 * package one also takes AppPreferences. The package page uses the table's typed page helper,
 * while the setup page is built by a lambda.
 */
#include "features/question_bank/api/review_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/review/presentation/review_controller.h"
#include "features/question_bank/review/presentation/review_setup_page.h"
#include "features/question_bank/review/presentation/review_test_package_controller.h"
#include "features/question_bank/review/presentation/review_test_package_page.h"

namespace zendor::question_bank {

void registerReview(ServiceLocator& locator)
{
    registerFactory<ReviewController>(locator, Using<LocalDataSource>{});
    registerFactory<ReviewTestPackageController>(locator, Using<LocalDataSource, AppPreferences>{});
}

void addReviewRoutes(RouteTable& table)
{
    // Only the title may be missing. The package id comes before the course id, and as both are
    // qint64 a swap would go unnoticed by the compiler.
    table.page<ReviewTestPackagePage, ReviewTestPackageController, std::optional<QString>, qint64, qint64, ReviewMethod,
               bool>(routes::reviewTestPackage, withServices<QuestionPageServices>);
    // Built by hand: the controller comes from the scope's holder, and the page gets just the two
    // services it names.
    table.add(routes::reviewSetupBody, [](RouteScope& scope) -> QWidget* {
        return new ReviewSetupPage(
            scope.holder<ReviewController>(),
            {.appUtil = scope.locator().get<AppUtil>(), .preferences = scope.locator().get<AppPreferences>()});
    });
}

} // namespace zendor::question_bank
