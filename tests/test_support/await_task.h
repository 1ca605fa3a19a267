#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>

namespace zendor::test {

// Runs the event loop until `task` (a QCoro::Task or a GuardedTask) finishes and gives its
// result, rethrowing its exception. A task that never finishes aborts the test binary rather
// than hang. The limit guards against a hang only: a sanitized suite on a loaded machine of
// two cores takes many times what it takes alone, so it is minutes, not seconds.
template <typename Task, typename T = typename Task::value_type>
T awaitTask(Task task, std::chrono::milliseconds timeout = std::chrono::minutes(5))
{
    QEventLoop loop;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
    bool finished = false;
    auto waiter = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
        loop.quit();
    };
    auto running = waiter();
    if (!finished) {
        QTimer::singleShot(timeout, &loop, [] { qFatal("A task did not finish in time"); });
        loop.exec();
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace zendor::test
