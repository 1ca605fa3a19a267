#pragma once

#include "core/network/data_state.h"
#include "core/network/network_info.h"

#include <QCoro/QCoroTask>

#include <type_traits>

namespace zendor {

namespace connection_gate_detail {

// Throws DataFailed with NoInternetException when the check answers no connection.
QCoro::Task<void> requireConnected(QCoro::Task<bool> check);

template <class Call, class Convert>
auto callAfter(QCoro::Task<void> gate, Call call, Convert convert)
    -> QCoro::Task<std::invoke_result_t<Convert&, typename std::invoke_result_t<Call&>::value_type>>
{
    co_await std::move(gate);
    try {
        auto request = call();
        auto answer = co_await std::move(request);
        co_return convert(std::move(answer));
    } catch (...) {
        throw DataFailed::fromCurrentException();
    }
}

} // namespace connection_gate_detail

// The step every repository takes before a remote call: throws DataFailed with
// NoInternetException when the gate reports no connection, so nothing is sent. The gate is
// asked at once; the task holds only its answer.
inline QCoro::Task<void> requireConnection(NetworkInfo& networkInfo)
{
    return connection_gate_detail::requireConnected(networkInfo.isConnected());
}

// A repository's whole remote call: the gate, then call(), then convert() of its answer;
// every failure of the call or of the conversion is rethrown as DataFailed.
template <class Call, class Convert>
auto remoteCall(NetworkInfo& networkInfo, Call call, Convert convert)
{
    return connection_gate_detail::callAfter(requireConnection(networkInfo), std::move(call), std::move(convert));
}

// As above, answering call()'s answer unchanged.
template <class Call>
auto remoteCall(NetworkInfo& networkInfo, Call call)
{
    return remoteCall(networkInfo, std::move(call), [](auto answer) { return answer; });
}

} // namespace zendor
