#include "core/network/connection_gate.h"

#include "core/network/data_state.h"

namespace zendor::connection_gate_detail {

QCoro::Task<void> requireConnected(QCoro::Task<bool> check)
{
    // Into a local: g++ 12 resumes a destroyed frame when a condition awaits a call's task.
    const bool connected = co_await std::move(check);
    if (!connected)
        throw DataFailed::of<NoInternetException>();
}

} // namespace zendor::connection_gate_detail
