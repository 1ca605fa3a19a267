/*
 * Wires the comments feature into the application: its services go into the locator as a chain
 * from data source through repository and use cases to the controller, and its two pages go into
 * the route table with that controller.
 */
#include "features/comments/api/comments_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "features/comments/api/routes.h"
#include "features/comments/data/comment_remote_data_source_impl.h"
#include "features/comments/data/comment_repository_impl.h"
#include "features/comments/presentation/add_comment_page.h"
#include "features/comments/presentation/comment_controller.h"
#include "features/comments/presentation/comment_page.h"

namespace zendor::comments {

// Each Using list names what the constructor takes, in order. ApiClient and NetworkInfo are used
// here but not registered here, so the application has to supply them.
void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<CommentRemoteDataSource, CommentRemoteDataSourceImpl>(locator,
                                                                                Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<CommentRepository, CommentRepositoryImpl>(locator,
                                                                    Using<NetworkInfo, CommentRemoteDataSource>{});
    registerLazySingleton<GetCommentsUseCase>(locator, Using<CommentRepository>{});
    registerLazySingleton<AddCommentUseCase>(locator, Using<CommentRepository>{});
    registerFactory<CommentController>(locator, Using<GetCommentsUseCase, AddCommentUseCase>{});
}

void addRoutes(RouteTable& table)
{
    table.page<CommentPage, CommentController, qint64>(routes::comments, withServices<ImageCacheService, AppUtil>);
    // The types after the controller are the route's arguments and must match the list a caller
    // passes, in order: package id, earlier rating, title.
    table.page<AddCommentPage, CommentController, qint64, std::optional<double>, std::optional<QString>>(
        routes::addComment, withServices<AddCommentPage::Services>);
}

} // namespace zendor::comments
