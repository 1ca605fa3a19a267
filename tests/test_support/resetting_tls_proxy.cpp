/*
 * Relays bytes between a client and a local server over two separate TLS sessions, and can cut the
 * client off once the server starts to answer. The constructor binds a free port and starts an
 * acceptor thread, which gives each connection a worker running relay(). A worker does both
 * handshakes on blocking sockets, then makes them non-blocking and carries data both ways until a
 * side closes, a write fails, it resets the client or the proxy stops. Atomics carry the mode, the
 * stop flag and the counters between the test and the threads.
 */
#include "tests/test_support/resetting_tls_proxy.h"

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zendor::test {
namespace {

constexpr int kPollStep = 50; // ms: how soon a stopping proxy notices

struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
struct SslCtxFree {
    void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
};
using SslPtr = std::unique_ptr<SSL, SslFree>;
using SslCtxPtr = std::unique_ptr<SSL_CTX, SslCtxFree>;

// Owns one descriptor, with -1 for none; copying is deleted because two owners would close the
// same number twice.
struct Fd {
    int fd = -1;
    explicit Fd(int value = -1) : fd(value) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Limits sending as well as receiving. It matters for the blocking handshakes: a silent peer would
// otherwise hold its worker, and with it the join in ~Impl().
void setReceiveTimeout(int fd, int seconds)
{
    timeval limit{seconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A reset, not a close: the peer reads ECONNRESET.
void resetConnection(Fd& socket)
{
    // Linger switched on with a time of 0 makes close() drop unsent data and send a reset.
    const linger abortive{1, 0};
    setsockopt(socket.fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    ::close(socket.fd);
    // Cleared so that ~Fd() does not close the number again, which another thread may have been
    // given for a new socket by then.
    socket.fd = -1;
}

bool readable(int fd, int timeoutMs)
{
    pollfd one{fd, POLLIN, 0};
    return ::poll(&one, 1, timeoutMs) > 0;
}

// Every byte of `data` to a non-blocking TLS connection; false once it failed.
bool writeAll(SSL* ssl, int fd, const char* data, int size)
{
    while (size > 0) {
        const int written = SSL_write(ssl, data, size);
        if (written > 0) {
            data += written;
            size -= written;
            continue;
        }
        // After WANT_READ or WANT_WRITE the call must be repeated with the same bytes, so data and
        // size stay put. Only the wait differs, as TLS may have to read before it can write.
        const int error = SSL_get_error(ssl, written);
        if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ)
            return false;
        pollfd one{fd, static_cast<short>(error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
        ::poll(&one, 1, kPollStep);
    }
    return true;
}

enum class ReadResult { data, nothing, closed };

// Does not wait once the sockets are non-blocking. size is a byte count only with
// ReadResult::data; an orderly shutdown and a failure both come out as closed.
ReadResult readSome(SSL* ssl, std::vector<char>& buffer, int& size)
{
    size = SSL_read(ssl, buffer.data(), static_cast<int>(buffer.size()));
    if (size > 0)
        return ReadResult::data;
    const int error = SSL_get_error(ssl, size);
    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? ReadResult::nothing : ReadResult::closed;
}

} // namespace

struct ResettingTlsProxy::Impl {
    const int upstreamPort;
    TestCertificateAuthority authority;
    QTemporaryDir folder;
    QString caFile;
    SslCtxPtr serverContext{SSL_CTX_new(TLS_server_method())};
    SslCtxPtr clientContext{SSL_CTX_new(TLS_client_method())};
    Fd listener{::socket(AF_INET, SOCK_STREAM, 0)};
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<Mode> mode{Mode::pass};
    std::atomic<int> resets{0};
    std::atomic<int> connections{0};
    std::mutex mutex;
    std::vector<std::thread> workers;
    std::thread acceptor;

    Impl(int upstream, CertificateNames names) : upstreamPort(upstream), authority(names)
    {
        if (!serverContext || !clientContext || listener.fd < 0)
            throw std::runtime_error("proxy: set-up");
        SSL_CTX_use_certificate(serverContext.get(), authority.serverCertificate());
        SSL_CTX_use_PrivateKey(serverContext.get(), authority.serverKey());
        // The proxy is the test's own: what it talks to upstream is not what is tested.
        SSL_CTX_set_verify(clientContext.get(), SSL_VERIFY_NONE, nullptr);

        // The file lies in the temporary folder and goes away with the proxy, so clients must load
        // it before that.
        caFile = folder.filePath(QStringLiteral("proxy-ca.pem"));
        QFile file(caFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(authority.caPem()) < 0)
            throw std::runtime_error("proxy: CA file");

        const int reuse = 1;
        setsockopt(listener.fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address = loopback(0);
        if (::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener.fd, 16) != 0)
            throw std::runtime_error("proxy: listen");
        socklen_t length = sizeof address;
        getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last: an exception thrown after this would destroy a joinable std::thread and
        // end the process.
        acceptor = std::thread([this] { acceptLoop(); });
    }

    ~Impl()
    {
        stopping = true;
        // The acceptor goes first, so that workers can no longer grow. relay() does not take the
        // mutex, so joining the workers under it cannot deadlock.
        acceptor.join();
        const std::lock_guard lock(mutex);
        for (std::thread& worker : workers)
            worker.join();
    }

    void acceptLoop()
    {
        while (!stopping) {
            // accept() alone could block past a stop, so it is called only once poll() reports a
            // connection.
            if (!readable(listener.fd, kPollStep))
                continue;
            const int client = ::accept(listener.fd, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::lock_guard lock(mutex);
            workers.emplace_back([this, client] { relay(client); });
        }
    }

    void relay(int clientFd)
    {
        // Declared before its SSL object and so destroyed after it. SSL_free() leaves the
        // descriptor open, and Fd closes it on every return.
        Fd client(clientFd);
        setReceiveTimeout(client.fd, 10);
        SslPtr clientTls(SSL_new(serverContext.get()));
        SSL_set_fd(clientTls.get(), client.fd);
        if (SSL_accept(clientTls.get()) <= 0)
            return; // a client that refused the certificate
        ++connections;

        Fd upstream(::socket(AF_INET, SOCK_STREAM, 0));
        const sockaddr_in address = loopback(upstreamPort);
        if (::connect(upstream.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        setReceiveTimeout(upstream.fd, 10);
        SslPtr upstreamTls(SSL_new(clientContext.get()));
        SSL_set_fd(upstreamTls.get(), upstream.fd);
        if (SSL_connect(upstreamTls.get()) <= 0)
            return;

        setNonBlocking(client.fd);
        setNonBlocking(upstream.fd);
        std::vector<char> buffer(16 * 1024);
        while (!stopping) {
            pollfd both[2] = {{client.fd, POLLIN, 0}, {upstream.fd, POLLIN, 0}};
            // Bytes that OpenSSL has already decrypted do not wake poll(), so waiting while some
            // are pending could delay them by 50 ms. With none pending, the short wait lets the
            // loop notice stopping.
            if (SSL_pending(clientTls.get()) == 0 && SSL_pending(upstreamTls.get()) == 0)
                ::poll(both, 2, kPollStep);
            int size = 0;
            const ReadResult fromClient = readSome(clientTls.get(), buffer, size);
            if (fromClient == ReadResult::closed)
                return;
            if (fromClient == ReadResult::data && !writeAll(upstreamTls.get(), upstream.fd, buffer.data(), size))
                return;
            const ReadResult fromServer = readSome(upstreamTls.get(), buffer, size);
            if (fromServer == ReadResult::closed)
                return;
            if (fromServer != ReadResult::data)
                continue;
            // Only application data gets here, since SSL_read() deals with TLS 1.3 session tickets
            // itself. The mode is read for each chunk, so setMode() also affects connections
            // already open; on a reset the chunk in buffer is dropped.
            if (mode == Mode::resetBeforeAnswer) {
                resetConnection(client);
                ++resets;
                return;
            }
            if (!writeAll(clientTls.get(), client.fd, buffer.data(), size))
                return;
        }
    }
};

ResettingTlsProxy::ResettingTlsProxy(int upstreamPort, CertificateNames names)
    : impl_(std::make_unique<Impl>(upstreamPort, names))
{
}

ResettingTlsProxy::~ResettingTlsProxy() = default;

int ResettingTlsProxy::port() const
{
    return impl_->port;
}

QString ResettingTlsProxy::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(impl_->port);
}

QString ResettingTlsProxy::caFilePath() const
{
    return impl_->caFile;
}

void ResettingTlsProxy::setMode(Mode mode)
{
    impl_->mode = mode;
}

int ResettingTlsProxy::resets() const
{
    return impl_->resets;
}

int ResettingTlsProxy::connections() const
{
    return impl_->connections;
}

} // namespace zendor::test
