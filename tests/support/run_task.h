/*
 * Blocks ordinary code on a coroutine task by awaiting it inside a void wrapper that catches
 * whatever it throws, so the wrapper ends normally and the stored exception is rethrown once the
 * wait is over.
 */
#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace zendor {

// QCoro::waitFor with the task's exception rethrown: QCoro 0.8's waitFor
// never returns when the task throws.
template <typename T>
T runTask(QCoro::Task<T> task)
{
    // Outlives the wrapper, which writes to it by reference while waitFor blocks here.
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await task;
            } catch (...) {
                failure = std::current_exception();
            }
        }());
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                result = co_await task;
            } catch (...) {
                failure = std::current_exception();
            }
        }());
        if (failure)
            std::rethrow_exception(failure);
        // The optional is filled whenever no failure was stored, so the check above must come
        // first.
        return std::move(*result);
    }
}

} // namespace zendor
