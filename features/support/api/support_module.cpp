#include "features/support/api/support_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "features/support/api/routes.h"
#include "features/support/data/ticket_remote_data_source_impl.h"
#include "features/support/data/ticket_repository_impl.h"
#include "features/support/presentation/create_ticket_page.h"
#include "features/support/presentation/ticket_controller.h"
#include "features/support/presentation/ticket_detail_page.h"
#include "features/support/presentation/ticket_page.h"

namespace zendor::support {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<TicketRemoteDataSource, TicketRemoteDataSourceImpl>(locator,
                                                                              Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<TicketRepository, TicketRepositoryImpl>(locator,
                                                                  Using<NetworkInfo, TicketRemoteDataSource>{});
    registerLazySingleton<GetTicketsUseCase>(locator, Using<TicketRepository>{});
    registerLazySingleton<GetTicketCategoriesUseCase>(locator, Using<TicketRepository>{});
    registerLazySingleton<CreateTicketUseCase>(locator, Using<TicketRepository>{});
    registerLazySingleton<GetTicketDetailUseCase>(locator, Using<TicketRepository>{});
    registerLazySingleton<ReplyTicketUseCase>(locator, Using<TicketRepository>{});
    registerLazySingleton<CloseTicketUseCase>(locator, Using<TicketRepository>{});
    registerLazySingleton<DeleteTicketUseCase>(locator, Using<TicketRepository>{});
    registerFactory<TicketController>(
        locator, Using<GetTicketsUseCase, GetTicketCategoriesUseCase, CreateTicketUseCase, GetTicketDetailUseCase,
                       ReplyTicketUseCase, CloseTicketUseCase, DeleteTicketUseCase>{});
}

void addRoutes(RouteTable& table)
{
    table.page<TicketPage, TicketController>(routes::ticketPage, withServices<AppUtil>);
    table.page<CreateTicketPage, TicketController>(routes::createTicketPage, withServices<AppUtil>);
    table.page<TicketDetailPage, TicketController, int, std::optional<QString>>(routes::ticketDetailPage,
                                                                                withServices<AppUtil>);
}

} // namespace zendor::support
