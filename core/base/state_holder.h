#pragma once

#include "core/base/state_observer.h"

#include <QObject>

#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zendor {

// The untyped half of every state holder: the queued delivery, the signal and
// the lifecycle. Qt signals cannot live in a template, so the typed state
// lives in Controller<State> below.
class StateHolderBase : public QObject {
    Q_OBJECT

public:
    ~StateHolderBase() override;

    bool isClosed() const { return closed_; }
    // After close nothing is delivered and further states are ignored.
    void close();

    static void setObserver(std::shared_ptr<StateObserver> observer);
    static StateObserver& observer();

signals:
    // Once per delivered state, in emission order. Read the state through
    // Controller::listen, which hands it to the callback.
    void stateChanged();
    void closed();

protected:
    StateHolderBase();

    // Arranges one delivery after the emitting code reaches its next pause.
    void scheduleDelivery();
    virtual void deliverPending() = 0;
    virtual void dropPending() = 0;
    // A listener that throws is reported to the guarded zone; the others still hear the state.
    static void reportListenerError(const std::exception_ptr& error);

private:
    bool closed_ = false;
    bool deliveryScheduled_ = false;
};

// A state holder driven by method calls. One current state; emitState makes a
// new state current at once and queues it for listeners.
//
// A state equal to the current one is dropped (not delivered, not observed)
// once the holder has emitted at least once, so listeners see changes only.
// Code that must re-announce an unchanged state emits a different one first,
// as the question players do with `initial` before `favorite`.
template <class State>
class Controller : public StateHolderBase {
public:
    explicit Controller(State initial) : state_(std::move(initial)) { observer().onCreate(*this); }

    const State& state() const { return state_; }

    void emitState(State next)
    {
        if (isClosed() || (emitted_ && next == state_))
            return;
        observer().onChange(*this, std::any(state_), std::any(next));
        state_ = std::move(next);
        emitted_ = true;
        pending_.push_back(state_);
        scheduleDelivery();
    }

    // Calls `onState` with every delivered state while `context` lives.
    template <std::invocable<const State&> F>
    QMetaObject::Connection listen(QObject* context, F onState)
    {
        return connect(this, &StateHolderBase::stateChanged, context, [this, onState = std::move(onState)] {
            try {
                onState(*delivering_);
            } catch (...) {
                reportListenerError(std::current_exception());
            }
        });
    }

    // As listen, only for the states `when` accepts; a builder that rebuilds
    // for the statuses it names passes whenStatus(...).
    template <std::predicate<const State&> P, std::invocable<const State&> F>
    QMetaObject::Connection listenWhen(QObject* context, P when, F onState)
    {
        return listen(context, [when = std::move(when), onState = std::move(onState)](const State& s) {
            if (when(s))
                onState(s);
        });
    }

private:
    void deliverPending() override
    {
        std::deque<State> batch;
        batch.swap(pending_);
        for (const State& s : batch) {
            if (isClosed())
                break;
            delivering_ = &s;
            emit stateChanged();
        }
        delivering_ = nullptr;
    }

    void dropPending() override { pending_.clear(); }

    State state_;
    bool emitted_ = false;
    std::deque<State> pending_;
    const State* delivering_ = nullptr;
};

// A predicate for listenWhen on record states with a `status` field.
template <class... Status>
auto whenStatus(Status... statuses)
{
    return [=](const auto& state) { return ((state.status == statuses) || ...); };
}

} // namespace zendor
