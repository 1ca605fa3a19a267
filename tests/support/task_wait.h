#pragma once

// Runs a coroutine task to its end from a test, processing Qt events meanwhile, and
// gives its result or rethrows its failure (QCoro::waitFor loses failures and hangs).
//
//   const Json body = awaitTask(client.sendRequest("x/", RequestType::get));
//
// A task still running after the time-out fails the call with std::runtime_error.

#include <qcoro/qcorotask.h>

#include <QTest>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace zendor::test {
namespace detail {

template <class T>
struct TaskState {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result {};
    std::exception_ptr error;
    bool done = false;
    QCoro::Task<> runner;
};

template <class T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<TaskState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            state->result.emplace(co_await std::move(task));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
}

}  // namespace detail

template <class T>
T awaitTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    auto state = std::make_shared<detail::TaskState<T>>();
    state->runner = detail::drive<T>(std::move(task), state);
    if (!state->done && !QTest::qWaitFor([&] { return state->done; }, static_cast<int>(timeout.count())))
        throw std::runtime_error("the task did not finish in time");
    state->runner = QCoro::Task<>();
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->result);
}

}  // namespace zendor::test
