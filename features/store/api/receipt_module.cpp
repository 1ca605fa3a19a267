/*
 * Registers the receipt feature's services and its page. The services form a chain from API client
 * through data source, repository and use case to the controller, and the route then asks for that
 * controller as the page's holder. registerServices therefore has to have run before the route is
 * opened.
 */
#include "features/store/api/receipt_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "features/store/api/routes.h"
#include "features/store/receipt/data/receipt_remote_data_source_impl.h"
#include "features/store/receipt/data/receipt_repository_impl.h"
#include "features/store/receipt/presentation/receipt_controller.h"
#include "features/store/receipt/presentation/receipt_page.h"

namespace zendor::store::receipt {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<ReceiptRemoteDataSource, ReceiptRemoteDataSourceImpl>(locator,
                                                                                Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<ReceiptRepository, ReceiptRepositoryImpl>(locator,
                                                                    Using<NetworkInfo, ReceiptRemoteDataSource>{});
    registerLazySingleton<GetReceiptsUseCase>(locator, Using<ReceiptRepository>{});
    // A factory, so one page's loaded receipts and state are not handed to the next page opened.
    registerFactory<ReceiptController>(locator, Using<GetReceiptsUseCase>{});
}

void addRoutes(RouteTable& table)
{
    // AppUtil reaches the page from the locator, not as a route argument.
    table.page<ReceiptPage, ReceiptController>(routes::receipt, withServices<AppUtil>);
}

} // namespace zendor::store::receipt
