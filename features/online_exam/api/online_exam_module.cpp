/*
 * Wires the online exam feature into the app: services go into the locator, pages into the route
 * table, and one check is added to the start checks. Requests run from a controller through a use
 * case and the repository to the remote data source, each registered with the types it needs. Use
 * cases, repository, data source, clock and pending answers are single shared objects, while
 * controllers are made anew for each lookup. The results part of the feature is registered by its
 * own pair of functions, called from here.
 */
#include "features/online_exam/api/online_exam_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/app/start_checks.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/online_exam/api/online_exam_results_module.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/data/online_exam_remote_data_source_impl.h"
#include "features/online_exam/data/online_exam_repository_impl.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/data/unfinished_online_exam_checker.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/presentation/display_name_controller.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"
#include "features/online_exam/presentation/my_online_exam_list_page.h"
#include "features/online_exam/presentation/online_exam_list_controller.h"
#include "features/online_exam/presentation/online_exam_list_page.h"
#include "features/online_exam/presentation/online_exam_start_controller.h"
#include "features/online_exam/presentation/online_exam_start_page.h"
#include "features/online_exam/presentation/unfinished_online_exam_dialog.h"

#include <QTimer>

namespace zendor::online_exam {
namespace {

// When the shell opens: kept answers of ended exams are dropped unsent, and an exam left
// running is offered again after the first frame (not while its page is open).
void checkUnfinishedExams(QWidget& shell, ServiceLocator& locator)
{
    // The checker is asked before the page flag, so it also runs while the exam page is open; only
    // the dialog is held back then. The timer has the shell as its context, so the call is dropped
    // if the shell is destroyed before the event loop gets to it.
    if (locator.get<UnfinishedOnlineExamChecker>()->hasUnfinishedOnlineExam() && !isOnlineExamPageOpen())
        QTimer::singleShot(0, &shell, [&shell] { showUnfinishedOnlineExamDialog(&shell); });
}

} // namespace

// A type named in a Using list must itself be registered, here or by another module, before
// something looks up the service that needs it.
void registerServices(ServiceLocator& locator)
{
    // One clock for the whole feature: the checker, the lists and the running exam read the same
    // object, so a server reading taken by one serves the others. The hook for ended exams is
    // attached inside the factory, so it is in place before the first user gets the clock.
    locator.registerLazySingleton<ExamClock>([](ServiceLocator& l) {
        auto clock = std::make_shared<ExamClock>();
        deleteEndedExamsAtEachServerReading(*clock, l.get<AppPreferences>());
        return clock;
    });
    // A factory, since the start check needs a checker just for the moment of its question.
    registerFactory<UnfinishedOnlineExamChecker>(locator, Using<AppPreferences, ExamClock>{});
    registerLazySingleton<PendingOnlineExamAnswers>(locator, Using<AppPreferences>{});
    // Registered under the interface, so the repository below never names the implementation.
    registerLazySingleton<OnlineExamRemoteDataSource, OnlineExamRemoteDataSourceImpl>(
        locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<OnlineExamRepository, OnlineExamRepositoryImpl>(
        locator, Using<NetworkInfo, OnlineExamRemoteDataSource>{});
    registerLazySingleton<GetOnlineExamsUseCase>(locator, Using<OnlineExamRepository>{});
    registerLazySingleton<GetMyOnlineExamsUseCase>(locator, Using<OnlineExamRepository>{});
    registerLazySingleton<GetOnlineExamTestsUseCase>(locator, Using<OnlineExamRepository>{});
    registerLazySingleton<SubmitOnlineExamAnswersUseCase>(locator, Using<OnlineExamRepository>{});
    registerLazySingleton<GetServerTimeUseCase>(locator, Using<OnlineExamRepository>{});
    registerOnlineExamResults(locator);
    registerFactory<MyOnlineExamListController>(
        locator, Using<GetMyOnlineExamsUseCase, GetOnlineExamTestsUseCase, GetServerTimeUseCase, ExamClock>{});
    // The pending answers are the shared singleton, so a new start controller sees the same object
    // as the one before it.
    registerFactory<OnlineExamStartController>(
        locator, Using<SubmitOnlineExamAnswersUseCase, GetServerTimeUseCase, ExamClock, PendingOnlineExamAnswers>{});
    // The profile service is a factory: the holder keeps its own copy, made while the looked-up one lives.
    locator.registerFactory<DisplayNameController>([](ServiceLocator& services) {
        return std::make_shared<DisplayNameController>(*services.get<profile::UpdateProfileService>(),
                                                       *services.get<AppPreferences>());
    });
    // Takes the locator itself besides its use case and clock.
    registerFactory<OnlineExamListController>(locator, Using<GetOnlineExamsUseCase, ExamClock, ServiceLocator>{});
    startChecks(locator).add(&checkUnfinishedExams);
}

void addRoutes(RouteTable& table)
{
    table.page<OnlineExamListPage, OnlineExamListController>(routes::onlineExamList);
    // The std::optional<bool> is the route's argument, handed to the page after its controller.
    table.page<MyOnlineExamListPage, MyOnlineExamListController, std::optional<bool>>(
        routes::myOnlineExamList, withServices<AppUtil, AppPreferences>);
    // The shell's section sets the flag to true itself instead of reading it from a route
    // argument, which is why this route is built by hand and gathers the two services here.
    table.add(routes::myOnlineExamListBody, [](RouteScope& scope) -> QWidget* {
        return new MyOnlineExamListPage(scope.holder<MyOnlineExamListController>(), true,
                                        {scope.locator().get<AppUtil>(), scope.locator().get<AppPreferences>()});
    });
    // The argument types stand in the order callers must pass them: questions first, then the
    // exam. Either may be none.
    table.page<OnlineExamStartPage, OnlineExamStartController,
               std::optional<std::vector<question_bank::TestItemEntity>>, std::optional<OnlineExam>>(
        routes::onlineExamStart, withServices<offline_exam::OfflineExamPageServices>);
    addOnlineExamResultRoutes(table);
}

} // namespace zendor::online_exam
