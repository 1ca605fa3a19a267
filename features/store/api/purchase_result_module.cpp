/*
 * Binds the purchase result route to its page, which takes no state holder and two optional
 * arguments, a flag and then the purchase type.
 */
#include "features/store/api/purchase_result_module.h"

#include "core/app/navigation/core_routes.h"
#include "core/app/navigation/route_table.h"
#include "features/store/purchase_result/presentation/purchase_result_page.h"

namespace zendor::store::purchase_result {

void addRoutes(RouteTable& table)
{
    table.page<PurchaseResultPage, NoHolder, std::optional<bool>, std::optional<PurchaseType>>(routes::purchaseResult);
}

} // namespace zendor::store::purchase_result
