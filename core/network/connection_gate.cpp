#include "core/network/connection_gate.h"

#include "core/network/data_state.h"

namespace zendor {

QCoro::Task<void> requireConnection(NetworkInfo& networkInfo)
{
    if (!co_await networkInfo.isConnected())
        throw DataFailed::of<NoInternetException>();
}

}  // namespace zendor
