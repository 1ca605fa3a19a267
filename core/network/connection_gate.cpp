#include "core/network/connection_gate.h"

#include "core/network/data_state.h"

namespace zendor {

QCoro::Task<void> requireConnection(NetworkInfo& networkInfo)
{
    // Named: g++ 12 resumes a destroyed frame when a condition awaits a call's task.
    auto check = networkInfo.isConnected();
    if (!co_await std::move(check))
        throw DataFailed::of<NoInternetException>();
}

} // namespace zendor
