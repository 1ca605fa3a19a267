/*
 * Registers the wallet's services and a refresh of the balance at app start. Requests pass from
 * the controller through one of three use cases to a shared repository and its remote data source.
 * The controller is also given the preferences, through which the stored balance reaches other
 * screens.
 */
#include "features/store/api/wallet_module.h"

#include "core/app/service_registrations.h"
#include "core/app/start_checks.h"
#include "core/network/network_info.h"
#include "features/store/store_log.h"
#include "features/store/wallet/data/wallet_remote_data_source_impl.h"
#include "features/store/wallet/data/wallet_repository_impl.h"
#include "features/store/wallet/presentation/wallet_controller.h"

namespace zendor::store::wallet {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<WalletRemoteDataSource, WalletRemoteDataSourceImpl>(locator,
                                                                              Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<WalletRepository, WalletRepositoryImpl>(locator,
                                                                  Using<NetworkInfo, WalletRemoteDataSource>{});
    registerLazySingleton<GetWalletBalanceUseCase>(locator, Using<WalletRepository>{});
    registerLazySingleton<ChargeWalletUseCase>(locator, Using<WalletRepository>{});
    registerLazySingleton<GiftChargeWalletUseCase>(locator, Using<WalletRepository>{});
    // Must stay a factory: the charge sheet closes its controller some time after the sheet has
    // gone, and a shared instance would then be closed under whoever else was using it.
    registerFactory<WalletController>(
        locator, Using<GetWalletBalanceUseCase, ChargeWalletUseCase, GiftChargeWalletUseCase, AppPreferences>{});
    // Stores "walletInfo", which the side menu and the payment sheet read.
    addStartRefresh(locator, &refreshThrough<WalletController, &WalletController::getWalletBalance>, &lcStore,
                    "wallet");
}

} // namespace zendor::store::wallet
