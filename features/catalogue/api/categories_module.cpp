/*
 * Sets up the category and course pages: registerCategories builds the chain from remote data
 * source to repository to use cases to controller, and addCategoryRoutes binds three pages to that
 * controller type. The pages therefore rely on the registrations when they are opened.
 */
#include "features/catalogue/api/categories_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/catalogue/api/routes.h"
#include "features/catalogue/data/category_remote_data_source.h"
#include "features/catalogue/data/category_repository_impl.h"
#include "features/catalogue/presentation/category_pages.h"

namespace zendor::catalogue {

void registerCategories(ServiceLocator& locator)
{
    registerLazySingleton<CategoryRemoteDataSource, CategoryRemoteDataSourceImpl>(locator,
                                                                                  Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<CategoryRepository, CategoryRepositoryImpl>(locator,
                                                                      Using<NetworkInfo, CategoryRemoteDataSource>{});
    registerLazySingleton<GetCategoriesUseCase>(locator, Using<CategoryRepository>{});
    registerLazySingleton<GetCoursesUseCase>(locator, Using<CategoryRepository>{});
    registerLazySingleton<GetSpecialCategoriesUseCase>(locator, Using<CategoryRepository>{});
    // Takes all three use cases because the same controller type serves the category, special
    // category and course pages; a factory keeps their states apart.
    registerFactory<CategoryController>(locator,
                                        Using<GetSpecialCategoriesUseCase, GetCategoriesUseCase, GetCoursesUseCase>{});
}

void addCategoryRoutes(RouteTable& table)
{
    table.page<CategoryPage, CategoryController>(routes::category, withServices<ServiceLocator>);
    table.page<SpecialCategoryPage, CategoryController>(routes::specialCategory, withServices<ServiceLocator>);
    // The trailing types are the route's arguments in order, category id and then page title, so a
    // caller must pass them in that order and with those types.
    table.page<CoursePage, CategoryController, qint64, QString>(routes::course, withServices<ServiceLocator>);
}

} // namespace zendor::catalogue
