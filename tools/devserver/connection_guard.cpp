/*
 * Shuts down TLS connections whose request headers come too late. OpenSSL's info callback reports
 * a new connection, which gets a GuardedConnection attached and a first deadline; headersRead
 * removes the deadline, answered sets the next one, and freeing the connection removes it for
 * good. Serving threads change deadlines_ under mutex_ while the watcher thread sleeps until the
 * earliest one. The context and the connections hold plain pointers to the guard, so it must
 * outlive them.
 */
#include "tools/devserver/connection_guard.h"

#include <memory>
#include <string>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace zendor::devserver {
namespace {

// What a connection carries for the guard until OpenSSL frees it.
struct GuardedConnection {
    ConnectionGuard* guard = nullptr;
    int socket = -1;
};

} // namespace

// The thread starts inside the initialiser list and uses the mutex, the map and stopping_ at once,
// so watcher_ must stay the last member declared.
ConnectionGuard::ConnectionGuard(std::chrono::milliseconds headerDeadline, Log& log)
    : headerDeadline_(headerDeadline), log_(log), watcher_([this] { watch(); })
{
}

ConnectionGuard::~ConnectionGuard()
{
    {
        // Set under the lock, or the watcher could test stopping_, miss the wake-up and then wait
        // without end, blocking join.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watcher_.join();
}

int ConnectionGuard::connectionDataIndex()
{
    // The index is claimed once for the whole process and shared by all guards.
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionGuard::onConnectionFreed);
    return index;
}

void ConnectionGuard::attach(SSL_CTX& context)
{
    connectionDataIndex();
    SSL_CTX_set_app_data(&context, this);
    SSL_CTX_set_info_callback(&context, &ConnectionGuard::onTlsState);
}

void ConnectionGuard::onTlsState(const SSL* connection, int where, int)
{
    if ((where & SSL_CB_HANDSHAKE_START) == 0)
        return;
    // OpenSSL hands the connection as const; the guard only attaches its own data to it.
    SSL& mutableConnection = const_cast<SSL&>(*connection);
    auto* guard = static_cast<ConnectionGuard*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(connection)));
    // A connection can report more than one handshake start. Data already attached marks it as
    // known; accepting it again would restart its deadline and leak the first GuardedConnection.
    if (guard && !SSL_get_ex_data(connection, connectionDataIndex()))
        guard->accepted(mutableConnection);
}

void ConnectionGuard::onConnectionFreed(void*, void* data, CRYPTO_EX_DATA*, int, long, void*)
{
    const std::unique_ptr<GuardedConnection> guarded(static_cast<GuardedConnection*>(data));
    // The callback also runs for connections that never got data, so the pointer may be null.
    if (guarded)
        guarded->guard->closed(guarded->socket);
}

void ConnectionGuard::accepted(SSL& connection)
{
    const int socket = SSL_get_fd(&connection);
    if (socket < 0)
        return;
    const int on = 1;
    if (::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
        log_.line("TCP_NODELAY could not be set on a connection; its answers may wait for acknowledgements");
    auto guarded = std::make_unique<GuardedConnection>(GuardedConnection{this, socket});
    // Until OpenSSL has taken the pointer, guarded still owns it and frees it on this return.
    if (SSL_set_ex_data(&connection, connectionDataIndex(), guarded.get()) != 1)
        return;
    guarded.release(); // OpenSSL's free of the connection takes it back (onConnectionFreed)
    arm(socket);
}

void ConnectionGuard::headersRead(const SSL& connection)
{
    disarm(SSL_get_fd(&connection));
}

void ConnectionGuard::answered(const SSL& connection)
{
    arm(SSL_get_fd(&connection));
}

void ConnectionGuard::closed(int socket)
{
    disarm(socket);
}

void ConnectionGuard::arm(int socket)
{
    if (socket < 0)
        return;
    {
        const std::lock_guard lock(mutex_);
        deadlines_[socket] = std::chrono::steady_clock::now() + headerDeadline_;
    }
    // The watcher may be waiting with no time limit, so it has to be told of a new deadline.
    changed_.notify_all();
}

void ConnectionGuard::disarm(int socket)
{
    const std::lock_guard lock(mutex_);
    // Needs no wake-up: at worst the watcher wakes at the old time, finds nothing due and sleeps
    // again.
    deadlines_.erase(socket);
}

void ConnectionGuard::watch()
{
    // Held for the whole pass and given up only while waiting, so a connection being freed waits
    // in disarm until a shutdown of its socket is over.
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const Deadline now = std::chrono::steady_clock::now();
        Deadline next = Deadline::max();
        for (auto entry = deadlines_.begin(); entry != deadlines_.end();) {
            // With a deadline at 5000 ms, a pass at 2000 keeps the entry and sleeps until 5000,
            // where it is no longer later than now and falls through to the shutdown.
            if (entry->second > now) {
                next = std::min(next, entry->second);
                ++entry;
                continue;
            }
            // Its thread's read fails at once and the connection ends there.
            ::shutdown(entry->first, SHUT_RDWR);
            log_.line("a client sent no complete request headers within " + std::to_string(headerDeadline_.count()) +
                      " ms; its connection was closed");
            // shutdown leaves the descriptor open, and erasing the entry keeps the next pass from
            // shutting it down again.
            entry = deadlines_.erase(entry);
        }
        // max() means that no deadline is left. An early wake-up does no harm, as the loop works
        // everything out afresh.
        if (next == Deadline::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

} // namespace zendor::devserver
