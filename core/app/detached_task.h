#pragma once

#include "core/app/guarded_task.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace zendor {

// Starts `task` without awaiting it. Its exception, if any, goes to
// `onError` (when given) and then to the guarded zone's log. This is the
// only place where a task may be left running unawaited.
void startDetached(QCoro::Task<> task, std::function<void(const std::exception_ptr&)> onError = {});

namespace detached_detail {
template <class Task>
QCoro::Task<> untilDone(Task task)
{
    co_await std::move(task);
}

template <class T>
QCoro::Task<> untilDone(GuardedTask<T> task)
{
    try {
        co_await std::move(task);
    } catch (const OwnerGone&) {
        // Its page or controller went away: nothing is left to report to.
    }
}
} // namespace detached_detail

// As above, for a task whose value nobody waits for (a sheet shown and left to the user).
template <class T>
void startDetached(QCoro::Task<T> task, std::function<void(const std::exception_ptr&)> onError = {})
{
    startDetached(detached_detail::untilDone(std::move(task)), std::move(onError));
}

// As above, for a page's or controller's task; one that stopped because its owner went
// away is not an error.
template <class T>
void startDetached(GuardedTask<T> task, std::function<void(const std::exception_ptr&)> onError = {})
{
    startDetached(detached_detail::untilDone(std::move(task)), std::move(onError));
}

} // namespace zendor
