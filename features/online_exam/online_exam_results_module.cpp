/*
 * Registers the chain behind the answer sheet: the controller uses the use case, which uses the
 * repository, which uses the remote data source and NetworkInfo. All but the controller are
 * registered as lazy singletons.
 */
#include "features/online_exam/online_exam_results_module.h"

#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/online_exam/data/online_exam_result_remote_data_source.h"
#include "features/online_exam/data/online_exam_result_repository_impl.h"
#include "features/online_exam/presentation/online_exam_answer_sheet_controller.h"

namespace zendor::online_exam {

void registerOnlineExamResults(ServiceLocator& locator)
{
    registerLazySingleton<OnlineExamResultRemoteDataSource, OnlineExamResultRemoteDataSourceImpl>(
        locator, Using<ServiceLocator>{});
    // Registered under its interface, which is the type the use case below names. NetworkInfo is
    // not registered here, so the locator has to get it elsewhere.
    registerLazySingleton<OnlineExamResultRepository, OnlineExamResultRepositoryImpl>(
        locator, Using<NetworkInfo, OnlineExamResultRemoteDataSource>{});
    registerLazySingleton<GetOnlineExamPackageDetailUseCase>(locator, Using<OnlineExamResultRepository>{});
    registerFactory<OnlineExamAnswerSheetController>(locator, Using<GetOnlineExamPackageDetailUseCase>{});
}

} // namespace zendor::online_exam
