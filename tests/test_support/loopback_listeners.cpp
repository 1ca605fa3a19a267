/*
 * Opens listening sockets with plain system calls and never accepts: the kernel finishes
 * handshakes as long as the backlog has room. Both factories share one constructor and differ in
 * the backlog they ask for; the black hole then takes its own single place with a connection kept
 * open in fillerFd_. Each object owns its descriptors, -1 meaning none, and closes them when
 * destroyed.
 */
#include "tests/test_support/loopback_listeners.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace zendor::test {
namespace {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

SocketAddress toSocketAddress(const QHostAddress& address, quint16 port)
{
    SocketAddress result;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&result.storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        // These bytes are already in network order and are copied as they are; the IPv4 number
        // below is in host order and needs htonl().
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, &bytes, sizeof(bytes));
        result.length = sizeof(sockaddr_in6);
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&result.storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
        result.length = sizeof(sockaddr_in);
    }
    return result;
}

void fail(int fd, const char* what)
{
    if (fd >= 0)
        ::close(fd);
    throw std::runtime_error(std::string("loopback listener: ") + what + ": " + std::strerror(errno));
}

} // namespace

LoopbackListener LoopbackListener::accepting(const QHostAddress& address, quint16 port)
{
    return LoopbackListener(address, port, 64);
}

LoopbackListener LoopbackListener::blackHole(const QHostAddress& address, quint16 port)
{
    LoopbackListener listener(address, port, 0);
    const SocketAddress target = toSocketAddress(address, listener.port_);
    // On Linux a backlog of 0 still lets one connection complete. This one is never accepted, so
    // the place stays taken.
    listener.fillerFd_ = ::socket(target.storage.ss_family, SOCK_STREAM, 0);
    // On failure listener's own destructor closes both descriptors, hence the -1 passed to fail().
    if (listener.fillerFd_ < 0 ||
        ::connect(listener.fillerFd_, reinterpret_cast<const sockaddr*>(&target.storage), target.length) != 0)
        fail(-1, "filling the backlog");
    return listener;
}

LoopbackListener::LoopbackListener(const QHostAddress& address, quint16 port, int backlog) : address_(address)
{
    if (!address.isLoopback())
        throw std::invalid_argument("loopback listener: not a loopback address");
    SocketAddress local = toSocketAddress(address, port);
    listenFd_ = ::socket(local.storage.ss_family, SOCK_STREAM, 0);
    if (listenFd_ < 0)
        fail(-1, "socket");
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // A constructor that throws gets no destructor call, so from here on fail() is given the
    // descriptor to close.
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&local.storage), local.length) != 0)
        fail(listenFd_, "bind");
    if (::listen(listenFd_, backlog) != 0)
        fail(listenFd_, "listen");
    // With port 0 the kernel chose the port; the real number is read back here.
    if (::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&local.storage), &local.length) != 0)
        fail(listenFd_, "getsockname");
    port_ = ntohs(local.storage.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(&local.storage)->sin6_port
                                                      : reinterpret_cast<const sockaddr_in*>(&local.storage)->sin_port);
}

LoopbackListener::LoopbackListener(LoopbackListener&& other) noexcept
    : address_(other.address_), port_(other.port_), listenFd_(other.listenFd_), fillerFd_(other.fillerFd_)
{
    // The source gives up its descriptors, or both destructors would close the same ones.
    other.listenFd_ = -1;
    other.fillerFd_ = -1;
}

LoopbackListener::~LoopbackListener()
{
    if (fillerFd_ >= 0)
        ::close(fillerFd_);
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

} // namespace zendor::test
