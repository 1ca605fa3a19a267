#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/accounts.h"
#include "tools/devserver/catalogue.h"
#include "tools/devserver/clock.h"
#include "tools/devserver/connection_guard.h"
#include "tools/devserver/log.h"
#include "tools/devserver/router.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/services.h"
#include "tools/devserver/tls_identity.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

struct DevServerConfig {
    Seed seed;
    TlsIdentity identity;
    TokenLifetimes tokenLifetimes;
    Clock clock = systemClock();
    Log::Sink logSink = Log::standardOutput();
    // Served under /media/ (the seed's pictures); empty for none.
    std::string mediaFolder{};
    // How far the server's clock is ahead of this machine's (the exam windows follow it).
    std::chrono::seconds timeOffset{0};
    // The threads that answer, one connection each at a time: a kept-alive connection holds
    // its thread until it has been idle five seconds, so there are enough for 32 clients at once
    // and more with idle connections among them.
    std::size_t threads = 48;
    // How long a client may take to send a request's headers, from its connection or from the
    // previous answer on it; then the connection is closed.
    std::chrono::milliseconds headerDeadline{5000};
};

// The development backend: HTTPS on 127.0.0.1 only, answering on its own threads.
class DevServer {
public:
    explicit DevServer(DevServerConfig config);
    ~DevServer();

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1:`port` (0 picks a free one), starts answering and gives the port.
    std::uint16_t start(std::uint16_t port = 0);

    // Stops answering and waits for the server threads; safe to call more than once.
    void stop();

    std::uint16_t port() const { return port_; }

private:
    void configureServer();

    const std::size_t threads_;
    const Seed seed_;
    const TlsIdentity identity_;
    Log log_;
    Catalogue catalogue_;
    Accounts accounts_;
    TokenStore tokens_;
    Store store_;
    Profiles profiles_;
    Comments comments_;
    SubscriptionDesk subscriptions_;
    Exams exams_;
    Goods goods_;
    Carts carts_;
    Checkout checkout_;
    Services services_;
    ConnectionGuard connections_; // outlives the server, whose threads report to it
    std::unique_ptr<httplib::SSLServer> server_;
    Router router_;
    std::thread listener_;
    std::atomic<bool> listenerDone_{false};
    std::uint16_t port_ = 0;
};

} // namespace zendor::devserver
