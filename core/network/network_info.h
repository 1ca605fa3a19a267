#pragma once

#include "core/network/connection_checker.h"

#include <QCoro/QCoroTask>

namespace zendor {

// The gate every repository passes before a remote call.
class NetworkInfo {
public:
    explicit NetworkInfo(ConnectionChecker& connectionChecker) : connectionChecker_(connectionChecker) {}

    QCoro::Task<bool> isConnected() { return connectionChecker_.hasConnection(); }

private:
    ConnectionChecker& connectionChecker_;
};

} // namespace zendor
