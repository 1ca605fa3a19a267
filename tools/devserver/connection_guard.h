#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <openssl/ssl.h>

#include "tools/devserver/log.h"

namespace zendor::devserver {

// Watches the TLS server's connections. Each accepted socket gets TCP_NODELAY: an answer goes
// out in more than one write, and Nagle's algorithm would hold the rest until the client's
// delayed acknowledgement, some 40 ms a request. And each request's headers have a deadline,
// counted from the connection's start or from the previous answer; a connection past it is
// shut down, so a few slow clients cannot hold every server thread.
class ConnectionGuard {
public:
    ConnectionGuard(std::chrono::milliseconds headerDeadline, Log& log);
    ~ConnectionGuard();

    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Makes the guard see every connection of the context; called while the context is set up.
    void attach(SSL_CTX& context);

    // On the thread serving the connection of a request.
    void headersRead(const SSL& connection);
    void answered(const SSL& connection);

private:
    using Deadline = std::chrono::steady_clock::time_point;

    static void onTlsState(const SSL* connection, int where, int result);
    static void onConnectionFreed(void* parent, void* data, CRYPTO_EX_DATA* all, int index, long argument,
                                  void* pointer);
    static int connectionDataIndex();

    void accepted(SSL& connection);
    void closed(int socket);
    void arm(int socket);
    void disarm(int socket);
    void watch();

    const std::chrono::milliseconds headerDeadline_;
    Log& log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Sockets whose next request's headers are due, by socket. A socket leaves before it is
    // closed, so a deadline never reaches a number the system gave to a later connection.
    std::map<int, Deadline> deadlines_;
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace zendor::devserver
