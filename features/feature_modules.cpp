// The one list of the application's features: the only file that names every feature.
// A new feature adds its module here, once.
#include "core/app/app_modules.h"

#include "core/app/navigation/route_table.h"
#include "core/base/service_locator.h"
#include "features/auth/api/auth_module.h"
#include "features/catalogue/api/catalogue_module.h"
#include "features/comments/api/comments_module.h"
#include "features/home/api/home_module.h"
#include "features/offline_exam/api/offline_exam_module.h"
#include "features/online_exam/api/online_exam_module.h"
#include "features/profile/api/profile_module.h"
#include "features/question_bank/api/question_bank_module.h"
#include "features/settings/api/settings_module.h"
#include "features/shell/api/shell_module.h"
#include "features/support/api/support_module.h"

#include "features/store/api/cart_module.h"
#include "features/store/api/payment_module.h"
#include "features/store/api/purchase_result_module.h"
#include "features/store/api/receipt_module.h"
#include "features/store/api/subscriptions_module.h"
#include "features/store/api/wallet_module.h"

#include <array>

namespace zendor::app_modules {
namespace {

// Holds plain function pointers, so the table can be constexpr and a feature takes part by naming
// its free functions. A feature that lacks one of them leaves that pointer null, and both loops
// below must allow for it.
struct FeatureModule {
    // Null for a feature without services of its own.
    void (*registerServices)(ServiceLocator& locator);
    // Null for a feature without pages of its own.
    void (*addRoutes)(RouteTable& table);
};

// Route names are tested in this order.
constexpr std::array kFeatures{
    FeatureModule{&home::registerServices, &home::addRoutes},
    FeatureModule{nullptr, &shell::addRoutes},
    FeatureModule{&question_bank::registerServices, &question_bank::addRoutes},
    FeatureModule{&auth::registerServices, &auth::addRoutes},
    FeatureModule{&support::registerServices, &support::addRoutes},
    FeatureModule{&store::wallet::registerServices, nullptr},
    FeatureModule{&store::receipt::registerServices, &store::receipt::addRoutes},
    FeatureModule{nullptr, &store::purchase_result::addRoutes},
    FeatureModule{&offline_exam::registerServices, &offline_exam::addRoutes},
    FeatureModule{&online_exam::registerServices, &online_exam::addRoutes},
    FeatureModule{&store::cart::registerServices, &store::cart::addRoutes},
    FeatureModule{&profile::registerServices, &profile::addRoutes},
    FeatureModule{&comments::registerServices, &comments::addRoutes},
    FeatureModule{&catalogue::registerServices, &catalogue::addRoutes},
    FeatureModule{&settings::registerServices, &settings::addRoutes},
    FeatureModule{&store::payment::registerServices, nullptr},
    FeatureModule{&store::subscriptions::registerServices, &store::subscriptions::addRoutes},
};

} // namespace

// Stands apart from the table, as question_bank is the one feature that registers a database here.
// Another feature with a database needs its own call in this body.
void registerDatabase(ServiceLocator& locator)
{
    question_bank::registerDatabase(locator);
}

// Walks the table from first to last, so services are registered in row order: home first, then
// question_bank, because the shell row between them has none.
void registerServices(ServiceLocator& locator)
{
    for (const FeatureModule& feature : kFeatures) {
        // shell and purchase_result have a null entry here, and a call through a null function
        // pointer is undefined behaviour.
        if (feature.registerServices)
            feature.registerServices(locator);
    }
}

// Adds the routes in row order. As names are tested in that order, moving a row can change which
// feature answers a name that two of them accept.
void addRoutes(RouteTable& table)
{
    for (const FeatureModule& feature : kFeatures) {
        // Skips store::wallet and store::payment, which bring services but no pages.
        if (feature.addRoutes)
            feature.addRoutes(table);
    }
}

} // namespace zendor::app_modules
