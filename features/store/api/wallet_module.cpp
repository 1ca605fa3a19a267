#include "features/store/api/wallet_module.h"

#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/store/api/presentation/wallet_controller.h"
#include "features/store/wallet/data/wallet_remote_data_source_impl.h"
#include "features/store/wallet/data/wallet_repository_impl.h"

namespace zendor::wallet {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<WalletRemoteDataSource, WalletRemoteDataSourceImpl>(locator, Using<ServiceLocator>{});
    registerLazySingleton<WalletRepository, WalletRepositoryImpl>(locator,
                                                                  Using<NetworkInfo, WalletRemoteDataSource>{});
    registerLazySingleton<GetWalletBalanceUseCase>(locator, Using<WalletRepository>{});
    registerLazySingleton<ChargeWalletUseCase>(locator, Using<WalletRepository>{});
    registerLazySingleton<GiftChargeWalletUseCase>(locator, Using<WalletRepository>{});
    registerFactory<WalletController>(
        locator, Using<GetWalletBalanceUseCase, ChargeWalletUseCase, GiftChargeWalletUseCase, AppPreferences>{});
}

} // namespace zendor::wallet
