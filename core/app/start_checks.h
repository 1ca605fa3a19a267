#pragma once

#include "core/base/detached_task.h"
#include "core/base/service_locator.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zendor {

// What features run once when the signed-in shell opens (a refresh, a reminder). Each feature
// adds its own in its module; the shell runs them in the order they were added, without
// knowing whose they are.
class StartChecks {
public:
    // `shell` is the signed-in frame: a check's dialog or timer is tied to it.
    using Check = std::function<void(QWidget& shell, ServiceLocator& locator)>;

    void add(Check check);
    void runAll(QWidget& shell, ServiceLocator& locator) const;

private:
    std::vector<Check> checks_;
};

// The locator's list, registered at its first use.
StartChecks& startChecks(ServiceLocator& locator);

// Adds a check that starts `refresh(locator)` unawaited; a failure is logged in `category` and
// nothing is shown, as what the refresh stores is read again when it answers.
void addStartRefresh(ServiceLocator& locator, std::function<QCoro::Task<>(ServiceLocator&)> refresh,
                     const QLoggingCategory& (*category)(), const char* what);

namespace start_checks_detail {
template <class Holder, class Task>
QCoro::Task<> whileHolding(std::shared_ptr<Holder> /*holder*/, Task task)
{
    co_await std::move(task);
}
} // namespace start_checks_detail

// A refresh through one operation of a holder the locator makes; the task keeps the holder
// alive until it has answered.
template <class Holder, auto Operation>
QCoro::Task<> refreshThrough(ServiceLocator& locator)
{
    const std::shared_ptr<Holder> holder = locator.get<Holder>();
    auto call = ((*holder).*Operation)();
    return start_checks_detail::whileHolding(holder, std::move(call));
}

} // namespace zendor
