/*
 * Fills a test's locator so that the first registration of a core type wins: the test's own
 * entries, then core's, then whatever the modules add over them.
 */
#include "tests/test_support/feature_services.h"

#include "core/network/api_client.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"

namespace zendor::test {
namespace {

template <class T>
void registerUnlessPresent(ServiceLocator& locator, std::shared_ptr<T> object)
{
    if (object && !locator.isRegistered<T>())
        locator.registerInstance<T>(std::move(object));
}

} // namespace

void wireFeatures(ServiceLocator& locator, const CoreServices& core, std::initializer_list<FeatureModule> modules)
{
    registerUnlessPresent(locator, core.preferences);
    registerUnlessPresent(locator, core.client);
    // The empty deleter leaves the gate with the test, which must keep it alive as long as the
    // locator uses it. A null gate makes a pointer that tests false, so it is skipped.
    registerUnlessPresent(locator, std::shared_ptr<NetworkInfo>(core.networkInfo, [](NetworkInfo*) {}));
    registerUnlessPresent(locator, core.appUtil);
    for (const FeatureModule registerServices : modules)
        registerServices(locator);
}

void ReleaseInOrder::operator()(ServiceLocator* locator) const
{
    // The ordered release happens here, so it must precede the delete.
    locator->clear();
    delete locator;
}

WiredLocator wiredLocator(const CoreServices& core, std::initializer_list<FeatureModule> modules)
{
    return wiredLocator(core, modules, [](ServiceLocator&) {});
}

WiredLocator wiredLocator(const CoreServices& core, std::initializer_list<FeatureModule> modules, const OwnEntries& own)
{
    WiredLocator wired(new ServiceLocator);
    own(*wired);
    wireFeatures(*wired, core, modules);
    return wired;
}

} // namespace zendor::test
