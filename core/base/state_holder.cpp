/*
 * Runs the lifecycle and the queued delivery of state holders and keeps the process-wide observer
 * they report to. Several states emitted before the event loop runs share one queued call to
 * `deliverPending`. Closing empties the queue first, so a call still queued then finds nothing to
 * deliver.
 */
#include "core/base/state_holder.h"

#include "core/base/guarded_zone.h"

namespace zendor {
namespace {

std::shared_ptr<StateObserver>& installedObserver()
{
    static std::shared_ptr<StateObserver> observer = std::make_shared<StateObserver>();
    return observer;
}

} // namespace

StateHolderBase::StateHolderBase() = default;

StateHolderBase::~StateHolderBase() = default;

void StateHolderBase::close()
{
    if (closed_)
        return;
    // Set before anyone is told, so that a `close` called again from the observer or a slot
    // returns at once.
    closed_ = true;
    dropPending();
    observer().onClose(*this);
    emit closed();
}

void StateHolderBase::setObserver(std::shared_ptr<StateObserver> observer)
{
    installedObserver() = observer ? std::move(observer) : std::make_shared<StateObserver>();
}

StateObserver& StateHolderBase::observer()
{
    return *installedObserver();
}

void StateHolderBase::reportListenerError(const std::exception_ptr& error)
{
    reportZoneError(error);
}

void StateHolderBase::scheduleDelivery()
{
    if (deliveryScheduled_)
        return;
    deliveryScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the delivery: a state emitted by a listener then schedules another
            // pass instead of staying in the queue.
            deliveryScheduled_ = false;
            deliverPending();
        },
        Qt::QueuedConnection);
}

} // namespace zendor

#include "moc_state_holder.cpp"
