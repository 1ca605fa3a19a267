#include "tests/test_support/throttled_line.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zendor::test {
namespace {

using Clock = std::chrono::steady_clock;

// Small buffers on the relay's sockets, set before they connect, so the windows they advertise
// stay small and the sender's own buffer stays small as over a slow line: little of the line's
// rate hides in buffers.
constexpr int kSocketBuffer = 16 * 1024;
constexpr int kSegment = 1400;
constexpr auto kPollStep = std::chrono::milliseconds(20);

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void limitBuffers(int fd)
{
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof(kSocketBuffer));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof(kSocketBuffer));
    // Segments of a real line's size: loopback's 64 KiB segments let the peer's own send buffer
    // grow to megabytes, which would hold most of an upload before the line.
    ::setsockopt(fd, IPPROTO_TCP, TCP_MAXSEG, &kSegment, sizeof(kSegment));
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// Waits until `fd` can be read or the line closes; false once it closes.
bool readable(int fd, const std::atomic<bool>& stopping)
{
    while (!stopping) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(kPollStep.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return false;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

struct ThrottledLine::Impl {
    quint16 serverPort = 0;
    qint64 rate = 0;
    int listenFd = -1;
    quint16 port = 0;
    std::atomic<bool> stopping{false};
    // A pump holds each piece back until the line's rate lets it pass, or the line stops.
    std::mutex pacing;
    std::condition_variable stopped;
    std::mutex mutex;
    std::vector<int> sockets;
    std::vector<std::thread> pumps;
    std::thread acceptor;

    // Copies `from` to `to` at the line's rate until `from` ends, then ends `to`'s sending side.
    void pump(int from, int to)
    {
        const std::size_t piece = static_cast<std::size_t>(std::max<qint64>(1, rate / 50));
        std::vector<char> buffer(piece);
        const Clock::time_point start = Clock::now();
        qint64 passed = 0;
        while (readable(from, stopping)) {
            const ssize_t got = ::recv(from, buffer.data(), piece, 0);
            if (got <= 0 || !writeAll(to, buffer.data(), static_cast<std::size_t>(got)))
                break;
            passed += got;
            const Clock::time_point due =
                start + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(static_cast<double>(passed) / static_cast<double>(rate)));
            std::unique_lock lock(pacing);
            stopped.wait_until(lock, due, [this] { return stopping.load(); });
        }
        ::shutdown(to, SHUT_WR);
    }

    void relay(int client)
    {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        limitBuffers(server);
        const sockaddr_in target = loopback(serverPort);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        const std::lock_guard lock(mutex);
        sockets.push_back(client);
        sockets.push_back(server);
        pumps.emplace_back([this, client, server] { pump(client, server); });
        pumps.emplace_back([this, client, server] { pump(server, client); });
    }

    void acceptConnections()
    {
        while (readable(listenFd, stopping)) {
            const int client = ::accept(listenFd, nullptr, nullptr);
            if (client >= 0)
                relay(client);
        }
    }
};

ThrottledLine::ThrottledLine(quint16 serverPort, qint64 bytesPerSecond) : impl_(std::make_unique<Impl>())
{
    impl_->serverPort = serverPort;
    impl_->rate = bytesPerSecond;
    impl_->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    limitBuffers(impl_->listenFd); // inherited by every accepted connection
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    if (impl_->listenFd < 0 || ::bind(impl_->listenFd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(impl_->listenFd, 16) != 0 ||
        ::getsockname(impl_->listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("throttled line: ") + std::strerror(errno));
    impl_->port = ntohs(address.sin_port);
    impl_->acceptor = std::thread([this] { impl_->acceptConnections(); });
}

ThrottledLine::~ThrottledLine()
{
    {
        const std::lock_guard lock(impl_->pacing);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    impl_->acceptor.join();
    ::close(impl_->listenFd);
    const std::lock_guard lock(impl_->mutex);
    // Wakes a pump blocked in a send to a peer that reads no more.
    for (const int fd : impl_->sockets)
        ::shutdown(fd, SHUT_RDWR);
    for (std::thread& pump : impl_->pumps)
        pump.join();
    for (const int fd : impl_->sockets)
        ::close(fd);
}

QString ThrottledLine::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(impl_->port);
}

} // namespace zendor::test
