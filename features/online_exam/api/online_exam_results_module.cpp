/*
 * Wires the exam results into the app: the services behind them and the pages for the result list,
 * one result and its answer sheet. A page's controller calls a use case, which calls the
 * repository, which uses the network state and the remote data source. Everything below the
 * controllers is one shared object, while each controller lookup gives a new one with its own
 * state. The pages also need services that are registered elsewhere, such as the exam clock.
 */
#include "features/online_exam/api/online_exam_results_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "features/online_exam/api/presentation/online_exam_answer_sheet_controller.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/data/online_exam_result_remote_data_source.h"
#include "features/online_exam/data/online_exam_result_repository_impl.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/presentation/online_exam_answer_sheet_page.h"
#include "features/online_exam/presentation/online_exam_result_controller.h"
#include "features/online_exam/presentation/online_exam_result_list_controller.h"
#include "features/online_exam/presentation/online_exam_result_list_page.h"
#include "features/online_exam/presentation/online_exam_result_page.h"

namespace zendor::online_exam {

void registerOnlineExamResults(ServiceLocator& locator)
{
    // Bound to the interface, so the repository asks for OnlineExamResultRemoteDataSource and the
    // implementation can be replaced in this one place.
    registerLazySingleton<OnlineExamResultRemoteDataSource, OnlineExamResultRemoteDataSourceImpl>(
        locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<OnlineExamResultRepository, OnlineExamResultRepositoryImpl>(
        locator, Using<NetworkInfo, OnlineExamResultRemoteDataSource>{});
    // The use cases are shared by all controllers; they hold nothing per page.
    registerLazySingleton<GetOnlineExamResultListUseCase>(locator, Using<OnlineExamResultRepository>{});
    registerLazySingleton<GetOnlineExamResultUseCase>(locator, Using<OnlineExamResultRepository>{});
    registerLazySingleton<GetOnlineExamAnswerSheetUseCase>(locator, Using<OnlineExamResultRepository>{});
    registerLazySingleton<GetOnlineExamAnswerDetailUseCase>(locator, Using<OnlineExamResultRepository>{});
    registerLazySingleton<GetOnlineExamPackageDetailUseCase>(locator, Using<OnlineExamResultRepository>{});
    registerFactory<OnlineExamResultListController>(locator, Using<GetOnlineExamResultListUseCase>{});
    registerFactory<OnlineExamResultController>(locator, Using<GetOnlineExamResultUseCase>{});
    // A new holder for each lookup, so two open sheets do not share pages or the kept exam id. The
    // three use cases are listed in the order of the controller's constructor.
    registerFactory<OnlineExamAnswerSheetController>(
        locator,
        Using<GetOnlineExamAnswerSheetUseCase, GetOnlineExamAnswerDetailUseCase, GetOnlineExamPackageDetailUseCase>{});
}

void addOnlineExamResultRoutes(RouteTable& table)
{
    // The clock comes from registerServices, not from registerOnlineExamResults, so these routes
    // need both sets of registrations.
    table.page<OnlineExamResultListPage, OnlineExamResultListController, std::optional<bool>>(
        routes::onlineExamResultList, withServices<ExamClock>);
    // The section form of the same page: the flag is fixed to true here, whereas the route above
    // takes it as an optional argument. The clock is passed by dereferencing the shared pointer;
    // the locator's singleton is what the page works with.
    table.add(routes::onlineExamResultListBody, [](RouteScope& scope) -> QWidget* {
        return new OnlineExamResultListPage(scope.holder<OnlineExamResultListController>(), true,
                                            *scope.locator().get<ExamClock>());
    });
    table.page<OnlineExamResultPage, OnlineExamResultController, qint64>(routes::onlineExamResult,
                                                                         withServices<OnlineExamResultPage::Services>);
    // The argument types must keep the order callers use, exam id first and then the lesson
    // headers, which may be none.
    table.page<OnlineExamAnswerSheetPage, OnlineExamAnswerSheetController, qint64, std::optional<LessonHeaders>>(
        routes::onlineExamAnswerSheet, withServices<AppUtil>);
}

} // namespace zendor::online_exam
