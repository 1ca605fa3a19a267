#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace zendor {

// Runs job() on a thread of the global pool, for work whose size would hold the event loop
// (reading a large answer), and gives its result on the awaiting thread: moved, since a
// QFuture hands out copies, and an exception as it was thrown. The job owns what it touches.
template <class Job>
auto offThread(Job job) -> QCoro::Task<std::invoke_result_t<Job&>>
{
    using Result = std::invoke_result_t<Job&>;
    static_assert(!std::is_void_v<Result>, "a job off the thread gives a result");
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr error;
    };
    const auto outcome = std::make_shared<Outcome>();
    QFuture<void> done = QtConcurrent::run([job = std::move(job), outcome]() mutable {
        try {
            outcome->value.emplace(job());
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

} // namespace zendor
