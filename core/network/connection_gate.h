#pragma once

#include "core/network/network_info.h"

#include <qcoro/qcorotask.h>

namespace zendor {

// The step every repository takes before a remote call: throws DataFailed with
// NoInternetException when the gate reports no connection, so nothing is sent.
QCoro::Task<void> requireConnection(NetworkInfo& networkInfo);

}  // namespace zendor
