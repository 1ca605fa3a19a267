#include "core/network/connection_gate.h"

#include "core/network/data_state.h"

namespace zendor {

QCoro::Task<void> requireConnection(NetworkInfo& networkInfo)
{
    // Held in a local: g++ 12 mishandles a temporary task inside a co_await expression.
    auto check = networkInfo.isConnected();
    if (!co_await std::move(check))
        throw DataFailed::of<NoInternetException>();
}

} // namespace zendor
