#pragma once

#include "core/network/data_state.h"
#include "core/network/network_info.h"

#include <QCoro/QCoroTask>

#include <type_traits>

namespace zendor {

// The step every repository takes before a remote call: throws DataFailed with
// NoInternetException when the gate reports no connection, so nothing is sent.
QCoro::Task<void> requireConnection(NetworkInfo& networkInfo);

// A repository's whole remote call: the gate, then call(), whose every failure
// is rethrown as DataFailed.
template <class Call>
auto remoteCall(NetworkInfo& networkInfo, Call call) -> QCoro::Task<typename std::invoke_result_t<Call&>::value_type>
{
    // Tasks held in locals: g++ 12 mishandles a temporary task inside a co_await expression.
    auto gate = requireConnection(networkInfo);
    co_await std::move(gate);
    try {
        auto request = call();
        co_return co_await std::move(request);
    } catch (...) {
        throw DataFailed::fromCurrentException();
    }
}

} // namespace zendor
