/*
 * Keeps an ordered list of checks in the locator and runs them against the shell.
 */
#include "core/app/start_checks.h"

#include "core/base/service_locator.h"

namespace zendor {

void StartChecks::add(Check check)
{
    checks_.push_back(std::move(check));
}

// A check that throws keeps the later ones from running. Checks must not add to this list during
// the run, as growing the vector would invalidate the loop.
void StartChecks::runAll(QWidget& shell, ServiceLocator& locator) const
{
    for (const Check& check : checks_)
        check(shell, locator);
}

StartChecks& startChecks(ServiceLocator& locator)
{
    if (!locator.isRegistered<StartChecks>())
        locator.registerInstance(std::make_shared<StartChecks>());
    return locator.getShared<StartChecks>();
}

void addStartRefresh(ServiceLocator& locator, std::function<QCoro::Task<>(ServiceLocator&)> refresh,
                     const QLoggingCategory& (*category)(), const char* what)
{
    // what is kept as a bare pointer, so its text must outlive the check.
    startChecks(locator).add([refresh = std::move(refresh), category, what](QWidget&, ServiceLocator& at) {
        startDetached(refresh(at), [category, what](const std::exception_ptr&) {
            qCWarning(category) << "The start-up" << what << "refresh failed";
        });
    });
}

} // namespace zendor
