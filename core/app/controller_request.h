#pragma once

#include "core/app/guarded_task.h"
#include "core/app/state_holder.h"
#include "core/network/data_state.h"
#include "core/storage/account_session.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace zendor {

// The body every request of a state holder shares. Ignored while `busy` (one request at a
// time); otherwise emits `loading` when there is one, awaits call(), and emits what
// onSuccess(answer) or onFailure(failure) give. Every failure arrives as DataFailed, also
// one thrown by onSuccess; the holder owns the task, so neither handler runs once it is
// closed or gone, nor once the account it was sent for has logged out (AccountSession): an
// answer for the account before must not be kept or shown for the next. A handler that gives
// no state leaves the current one.
//
// Call it from a plain function and return its task, or hold the task in a local before
// awaiting it: g++ 12 mishandles capturing lambdas built inside a co_await expression.
template <class State, class Call, class OnSuccess, class OnFailure>
GuardedTask<void> controllerRequest(Controller<State>& holder, bool busy,
                                    std::optional<std::type_identity_t<State>> loading, Call call, OnSuccess onSuccess,
                                    OnFailure onFailure)
{
    if (busy)
        co_return;
    if (loading)
        holder.emitState(std::move(*loading));
    const AccountSession::Stamp session = AccountSession::current();
    std::optional<State> next;
    try {
        auto request = call();
        auto answer = co_await std::move(request);
        if (!AccountSession::isCurrent(session))
            co_return;
        next = onSuccess(std::as_const(answer));
    } catch (...) {
        if (!AccountSession::isCurrent(session))
            co_return;
        next = onFailure(DataFailed::fromCurrentException());
    }
    if (next)
        holder.emitState(std::move(*next));
}

} // namespace zendor
