/*
 * Wires the payment feature into the service locator as a chain: API client, remote data source,
 * repository, two use cases, controller. The repository also takes NetworkInfo, and both use cases
 * draw on that one repository.
 */
#include "features/store/api/payment_module.h"

#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/store/payment/data/payment_remote_data_source_impl.h"
#include "features/store/payment/data/payment_repository_impl.h"
#include "features/store/payment/presentation/payment_controller.h"

namespace zendor::store::payment {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<PaymentRemoteDataSource, PaymentRemoteDataSourceImpl>(locator,
                                                                                Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<PaymentRepository, PaymentRepositoryImpl>(locator,
                                                                    Using<NetworkInfo, PaymentRemoteDataSource>{});
    registerLazySingleton<PaymentUseCase>(locator, Using<PaymentRepository>{});
    registerLazySingleton<CheckCouponUseCase>(locator, Using<PaymentRepository>{});
    // A factory, because the controller holds the state of one payment sheet; a singleton would
    // carry it into the next.
    registerFactory<PaymentController>(locator, Using<PaymentUseCase, CheckCouponUseCase>{});
}

} // namespace zendor::store::payment
