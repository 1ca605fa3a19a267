#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/network/data_state.h"
#include "core/storage/account_session.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zendor {

// A call on a service made for it (a locator factory's object): the service is held until the
// answer comes, since the call's coroutine runs on it.
template <class Service, class Operation>
auto callHolding(std::shared_ptr<Service> service, Operation operation) -> std::invoke_result_t<Operation&, Service&>
{
    co_return co_await operation(*service);
}

// Numbers a holder's requests of one kind, so that only the newest one's answer is taken.
class LatestRequest {
public:
    std::uint64_t start() { return ++latest_; }
    [[nodiscard]] bool isLatest(std::uint64_t request) const { return request == latest_; }

private:
    std::uint64_t latest_ = 0;
};

// What keeps a status request from being sent, or its answer from being taken.
struct RequestRules {
    // Not sent (a status that says one is out, an argument missing).
    bool skip = false;
    // Raised while the request runs, one at a time: while it is up, the next is not sent.
    bool* running = nullptr;
    // A later request started on it drops this one's answer or failure.
    LatestRequest* latest = nullptr;
};

namespace controller_request_detail {

// Lowers the running flag when the request ends, also when its frame goes with a closed holder;
// never once the holder, which owns the flag, is gone.
class RunningFlag {
public:
    RunningFlag(QObject& holder, bool* flag) : holder_(&holder), flag_(flag)
    {
        if (flag_)
            *flag_ = true;
    }
    ~RunningFlag() { lower(); }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

    void lower()
    {
        if (flag_ && holder_)
            *std::exchange(flag_, nullptr) = false;
    }

private:
    QPointer<QObject> holder_;
    bool* flag_;
};

} // namespace controller_request_detail

// The request body of a holder that keeps a status, flags or members rather than taking the
// answer as its next state. Unless `rules` keep it from being sent: start(), the call, then
// onSuccess(answer) or onFailure(failure), which emit what they need themselves. The guarantees are
// controllerRequest's: every failure arrives as DataFailed, also one thrown by onSuccess; no handler
// runs once the holder is closed or gone, nor once the account it was sent for logged out, nor, with
// `rules.latest`, once a later request was started. The running flag is lowered before a handler
// runs. onSuccess takes no answer from a call that gives none. The task gives whether onSuccess ran
// to its end.
template <class Holder, class Start, class Call, class OnSuccess, class OnFailure>
GuardedTask<bool> statusRequest(Holder& holder, RequestRules rules, Start start, Call call, OnSuccess onSuccess,
                                OnFailure onFailure)
{
    if (rules.skip || (rules.running && *rules.running))
        co_return false;
    controller_request_detail::RunningFlag running(holder, rules.running);
    const std::optional<std::uint64_t> request = rules.latest ? std::optional(rules.latest->start()) : std::nullopt;
    const AccountSession::Stamp session = AccountSession::current();
    const auto taken = [&] {
        running.lower();
        return AccountSession::isCurrent(session) && (!request || rules.latest->isLatest(*request));
    };
    start();
    try {
        auto pending = call();
        if constexpr (std::is_void_v<typename decltype(pending)::value_type>) {
            co_await std::move(pending);
            if (!taken())
                co_return false;
            onSuccess();
        } else {
            auto answer = co_await std::move(pending);
            if (!taken())
                co_return false;
            onSuccess(std::as_const(answer));
        }
        co_return true;
    } catch (...) {
        if (!taken())
            co_return false;
        onFailure(DataFailed::fromCurrentException());
    }
    co_return false;
}

// The body every request of a state holder shares. Ignored while `busy` (one request at a
// time); otherwise emits `loading` when there is one, awaits call(), and emits what
// onSuccess(answer) or onFailure(failure) give: a statusRequest whose handlers give the next
// state. Every failure arrives as DataFailed, also one thrown by onSuccess; the holder owns the
// task, so neither handler runs once it is closed or gone, nor once the account it was sent for
// has logged out (AccountSession): an answer for the account before must not be kept or shown
// for the next. A handler that gives no state leaves the current one.
//
// Call it from a plain function and return its task, or hold the task in a local before
// awaiting it: g++ 12 mishandles capturing lambdas built inside a co_await expression.
template <class State, class Call, class OnSuccess, class OnFailure>
GuardedTask<void> controllerRequest(Controller<State>& holder, bool busy,
                                    std::optional<std::type_identity_t<State>> loading, Call call, OnSuccess onSuccess,
                                    OnFailure onFailure)
{
    std::optional<State> next;
    auto request = statusRequest(
        holder, {.skip = busy},
        [&holder, &loading] {
            if (loading)
                holder.emitState(std::move(*loading));
        },
        std::move(call), [&next, &onSuccess](const auto& answer) { next = onSuccess(answer); },
        [&next, &onFailure](DataFailed failure) { next = onFailure(std::move(failure)); });
    co_await std::move(request);
    if (next)
        holder.emitState(std::move(*next));
}

} // namespace zendor
