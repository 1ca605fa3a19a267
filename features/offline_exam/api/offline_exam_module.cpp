/*
 * Wires the offline exam into the app in two steps: registerServices registers a factory for each
 * of the four controllers, and addRoutes ties the feature's pages to their routes. A route that
 * names a controller type relies on that type's registration, so a new controller needs both
 * entries. The pages with NoHolder have no controller and work from their route arguments.
 */
#include "features/offline_exam/api/offline_exam_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/presentation/create_offline_exam_controller.h"
#include "features/offline_exam/presentation/create_offline_exam_page.h"
#include "features/offline_exam/presentation/offline_exam_answer_sheet_page.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/presentation/offline_exam_page.h"
#include "features/offline_exam/presentation/offline_exam_result_list_controller.h"
#include "features/offline_exam/presentation/offline_exam_result_list_page.h"
#include "features/offline_exam/presentation/offline_exam_result_page.h"
#include "features/offline_exam/presentation/offline_exam_result_sub_list_page.h"
#include "features/offline_exam/presentation/offline_exam_start_page.h"
#include "features/question_bank/api/database/local_data_source.h"

namespace zendor::offline_exam {

void registerServices(ServiceLocator& locator)
{
    // LocalDataSource and AppPreferences are not registered here; the locator has to know them by
    // the time a controller is built.
    registerFactory<OfflineExamController>(locator, Using<question_bank::LocalDataSource>{});
    registerFactory<CreateOfflineExamController>(locator, Using<question_bank::LocalDataSource>{});
    registerFactory<OfflineExamStartController>(locator);
    registerFactory<OfflineExamResultListController>(locator, Using<AppPreferences>{});
}

void addRoutes(RouteTable& table)
{
    table.page<CreateOfflineExamPage, CreateOfflineExamController, std::optional<CourseSelections>,
               std::optional<QString>>(routes::createOfflineExam, withServices<AppUtil>);
    // The record travels as a shared pointer, so the page works on the same object as its opener,
    // and changes made on either side are seen by both.
    table.page<OfflineExamStartPage, OfflineExamStartController, std::optional<OfflineExamResultPtr>>(
        routes::offlineExamStart, withServices<OfflineExamPageServices>);
    table.page<OfflineExamResultPage, NoHolder, std::optional<OfflineExamResultPtr>, bool>(
        routes::offlineExamResult, withServices<OfflineExamPageServices>);
    table.page<OfflineExamAnswerSheetPage, NoHolder, std::optional<OfflineExamResultPtr>, std::optional<CourseHeaders>>(
        routes::offlineExamAnswerSheet);
    table.page<OfflineExamResultSubListPage, NoHolder, std::optional<SharedOfflineResults>>(
        routes::offlineExamResultSubList);
    // Built by a lambda instead of page<>: the controller comes from the route's scope, AppUtil
    // straight from the locator.
    table.add(routes::offlineExamBody, [](RouteScope& scope) -> QWidget* {
        return new OfflineExamPage(scope.holder<OfflineExamController>(), scope.locator().get<AppUtil>());
    });
    table.page<OfflineExamResultListPage, OfflineExamResultListController>(routes::offlineExamResultListBody);
}

} // namespace zendor::offline_exam
