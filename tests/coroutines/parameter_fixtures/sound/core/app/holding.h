#pragma once

#include "core/app/guarded_task.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <coroutine>
#include <memory>

namespace zendor {

class Store;
class Page;

// Held until the answer comes.
template <class Service, class Operation>
auto callHolding(std::shared_ptr<Service> service, Operation operation) -> std::invoke_result_t<Operation&, Service&>
{
    co_return co_await operation(*service);
}

// A plain function that hands out a task made elsewhere is no coroutine.
QCoro::Task<> forget(Store& store, const QString& key);

// The owner of a guarded task, by reference: it never resumes once the page is gone.
GuardedTask<> showSaved(Page& page, QString text);

struct Ready {
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
    Ready operator co_await() const& { return *this; }
};

} // namespace zendor
