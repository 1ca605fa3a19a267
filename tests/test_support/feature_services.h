#pragma once

// A test's service locator filled as the composition root fills the application's: core's
// entries, then each feature's own module, so the test reaches data sources, repositories, use
// cases and holders wired exactly as shipped.

#include "core/base/service_locator.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace zendor {
class ApiClient;
class AppPreferences;
class AppUtil;
class NetworkInfo;
} // namespace zendor

namespace zendor::test {

// A feature's `registerServices`.
using FeatureModule = void (*)(ServiceLocator&);

// What core registers before the features, as the test holds it; a null entry is left out.
// The gate stays the test's (it may go offline), so the locator only refers to it.
struct CoreServices {
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<ApiClient> client;
    NetworkInfo* networkInfo = nullptr;
    std::shared_ptr<AppUtil> appUtil;
};

// Registers each core entry the test has not registered itself, then runs the modules in
// order. A test swaps a core entry by registering its own first. A feature's entry cannot be
// replaced after its module (the locator refuses a second registration): a test that swaps
// one builds that one object from the wired entries around it.
void wireFeatures(ServiceLocator& locator, const CoreServices& core, std::initializer_list<FeatureModule> modules);

// Releases the shared objects as the application does at its end, the last made first.
struct ReleaseInOrder {
    void operator()(ServiceLocator* locator) const;
};
using WiredLocator = std::unique_ptr<ServiceLocator, ReleaseInOrder>;

// A new locator filled by wireFeatures.
WiredLocator wiredLocator(const CoreServices& core, std::initializer_list<FeatureModule> modules);

// Registers the test's own entries of what the composition root gives the features (a question
// database in a temporary folder, an image cache, the local data source under a module's part);
// never a module's own type, as above.
using OwnEntries = std::function<void(ServiceLocator&)>;

// As above, the test's own entries registered first, so the modules' objects are made over them.
WiredLocator wiredLocator(const CoreServices& core, std::initializer_list<FeatureModule> modules,
                          const OwnEntries& own);

} // namespace zendor::test
