/*
 * Connects the offline exam to the app. One function registers factories that build the two exam
 * controllers from the question bank's local data source; the other binds the exam builder's page
 * and controller to its route, with the course selections and a text as optional arguments.
 */
#include "features/offline_exam/offline_exam_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "features/offline_exam/presentation/create_offline_exam_controller.h"
#include "features/offline_exam/presentation/create_offline_exam_page.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/routes.h"
#include "features/question_bank/database/local_data_source.h"

namespace zendor::offline_exam {

void registerServices(ServiceLocator& locator)
{
    registerFactory<OfflineExamController>(locator, Using<LocalDataSource>{});
    registerFactory<CreateOfflineExamController>(locator, Using<LocalDataSource>{});
}

void addRoutes(RouteTable& table)
{
    table.page<CreateOfflineExamPage, CreateOfflineExamController, std::optional<CourseSelections>,
               std::optional<QString>>(routes::createOfflineExam);
}

} // namespace zendor::offline_exam
