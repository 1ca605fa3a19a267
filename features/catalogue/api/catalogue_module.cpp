/*
 * Connects the package list to the rest of the application through two entry points, one filling
 * the service locator and the other the route table. The registrations form a chain from remote
 * data source to repository to use case to controller, each naming in Using<> what it is built
 * from. The route's page asks its scope for that controller, so opening it relies on the
 * registrations.
 */
#include "features/catalogue/api/catalogue_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/catalogue/api/categories_module.h"
#include "features/catalogue/api/routes.h"
#include "features/catalogue/data/packages_remote_data_source.h"
#include "features/catalogue/data/packages_repository_impl.h"
#include "features/catalogue/presentation/packages_list_page.h"
#include "features/catalogue/presentation/question_info_dialog.h"

#include <memory>

namespace zendor::catalogue {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<PackagesRemoteDataSource, PackagesRemoteDataSourceImpl>(locator,
                                                                                  Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<PackagesRepository, PackagesRepositoryImpl>(locator,
                                                                      Using<NetworkInfo, PackagesRemoteDataSource>{});
    registerLazySingleton<GetPackagesUseCase>(locator, Using<PackagesRepository>{});
    // A factory, unlike the singletons above it, so that list pages do not share one controller's
    // state.
    registerFactory<PackagesListController>(locator, Using<GetPackagesUseCase, ServiceLocator>{});
    registerCategories(locator);
    // Publishes a function pointer under a question_bank type, so code that knows only that type
    // can start the dialog.
    locator.registerInstance(std::make_shared<question_bank::QuestionInfoDialogs>(
        question_bank::QuestionInfoDialogs{&startQuestionInfoDialog}));
}

void addRoutes(RouteTable& table)
{
    table.add(RouteRow{routes::packagesList, [](const RouteArguments& arguments) -> PageBuilder {
                           std::optional<qint64> courseId;
                           std::optional<QString> title;
                           // Without arguments both optionals stay empty. Otherwise position 0
                           // must hold the id and position 1 the title.
                           if (!arguments.isNone()) {
                               courseId = arguments.at(0).optional<qint64>();
                               title = arguments.at(1).optional<QString>();
                           }
                           // Captures copies, because the builder runs after this call and must
                           // not refer back to `arguments`.
                           return [courseId, title](RouteScope& scope) {
                               return new PackagesListPage(scope.holder<PackagesListController>(), courseId, title,
                                                           scope.locator());
                           };
                       }});
    addCategoryRoutes(table);
}

} // namespace zendor::catalogue
