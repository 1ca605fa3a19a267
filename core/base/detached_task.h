#pragma once

#include "core/base/guarded_task.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace zendor {

// Starts `task` without awaiting it. Its exception, if any, goes to
// `onError` (when given) and then to the guarded zone's log; OwnerGone is none
// (the task awaited a page's or controller's task whose owner went away).
// This is the only place where a task may be left running unawaited.
void startDetached(QCoro::Task<> task, std::function<void(const std::exception_ptr&)> onError = {});

namespace detached_detail {
template <class Task>
QCoro::Task<> untilDone(Task task)
{
    co_await std::move(task);
}
} // namespace detached_detail

// As above, for a task whose value nobody waits for (a sheet shown and left to the user).
template <class T>
void startDetached(QCoro::Task<T> task, std::function<void(const std::exception_ptr&)> onError = {})
{
    startDetached(detached_detail::untilDone(std::move(task)), std::move(onError));
}

// As above, for a page's or controller's task.
template <class T>
void startDetached(GuardedTask<T> task, std::function<void(const std::exception_ptr&)> onError = {})
{
    startDetached(detached_detail::untilDone(std::move(task)), std::move(onError));
}

} // namespace zendor
