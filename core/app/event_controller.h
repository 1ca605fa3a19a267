#pragma once

#include "core/base/detached_task.h"
#include "core/base/state_holder.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <boost/core/demangle.hpp>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace zendor {

template <class T>
inline constexpr bool isVariant = false;
template <class... Cases>
inline constexpr bool isVariant<std::variant<Cases...>> = true;

// A state holder driven by events. Subclasses register one handler per event
// case in their constructor with on<Case>(). Each added event starts its
// handler once the adding code reaches its next pause; handlers are
// coroutines, so the handlers of successive events may overlap. A handler
// that is a coroutine of the holder (a GuardedTask) stops at its next
// suspension once the holder is closed or gone.
template <class Event, class State>
class EventController : public Controller<State> {
public:
    using Controller<State>::Controller;

    template <class Case>
    requires(std::is_constructible_v<Event, Case> && !std::is_same_v<Case, Event>) void add(Case event)
    {
        const auto found = handlers_.find(std::type_index(typeid(Case)));
        if (found == handlers_.end())
            throw std::logic_error("No handler is registered for the event " +
                                   boost::core::demangle(typeid(Case).name()));
        if (this->isClosed())
            return;
        Handler handler = found->second;
        QMetaObject::invokeMethod(
            this,
            [this, handler, event = std::move(event)] {
                if (this->isClosed())
                    return;
                this->observer().onEvent(*this, std::any(event));
                startDetached(handler(std::any(event)),
                              [this, guard = QPointer<QObject>(this)](const std::exception_ptr& error) {
                                  if (guard)
                                      this->observer().onError(*this, error);
                              });
            },
            Qt::QueuedConnection);
    }

    // The whole union: the handler of its active case runs.
    void add(Event event) requires isVariant<Event>
    {
        std::visit([this](auto active) { add(std::move(active)); }, std::move(event));
    }

protected:
    template <class Case, class F>
    requires std::is_constructible_v<Event, Case>
    void on(F handler)
    {
        const std::type_index key(typeid(Case));
        if (handlers_.contains(key))
            throw std::logic_error("A handler is already registered for the event " +
                                   boost::core::demangle(typeid(Case).name()));
        handlers_.emplace(key, [this, handler = std::move(handler)](std::any boxed) {
            return runHandler(*this, handler, std::any_cast<Case>(std::move(boxed)));
        });
    }

private:
    using Handler = std::function<GuardedTask<>(std::any)>;

    // Handler and event are copied into the coroutine frame, so both outlive
    // every suspension of the handler.
    template <class F, class Case>
    static GuardedTask<> runHandler(EventController& /*owner*/, F handler, Case event)
    {
        using Result = std::invoke_result_t<F&, const Case&>;
        if constexpr (std::is_same_v<Result, QCoro::Task<>> || std::is_same_v<Result, GuardedTask<>>) {
            co_await handler(std::as_const(event));
        } else {
            handler(std::as_const(event));
        }
    }

    std::unordered_map<std::type_index, Handler> handlers_;
};

} // namespace zendor
