#pragma once

#include "core/network/api_client.h"
#include "core/network/connection_checker.h"

#include <QString>

#include <chrono>

namespace zendor::test {

class TestHttpsServer;

// A client's settings for `server` on loopback: its host and port, its CA trusted, downloads
// written into downloadFolder.
ApiClientSettings loopbackClientSettings(const TestHttpsServer& server, const QString& downloadFolder,
                                         std::chrono::milliseconds timeout = ApiClientSettings{}.timeout);

// A connection gate's settings probing one port of 127.0.0.1.
ConnectionCheckerSettings loopbackProbeSettings(quint16 port);

} // namespace zendor::test
