// Clients that take their time over a request's headers are cut off at the deadline, so they
// cannot hold the server's threads from everyone else.
#include "tests/devserver/dev_server_fixture.h"

#include <algorithm>
#include <csignal>
#include <future>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

namespace zendor::devserver::test {
namespace {

using namespace std::chrono_literals;

// A TLS client that sends endless request headers a byte at a time.
class SlowClient {
public:
    explicit SlowClient(std::uint16_t port)
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to the development server");
        SSL_set_fd(connection_.get(), socket_);
        if (SSL_connect(connection_.get()) != 1)
            throw std::runtime_error("no TLS handshake with the development server");
        // From here on a read gives up at once: after the handshake the server may send only
        // session tickets, which are no answer.
        ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    }
    ~SlowClient() { ::close(socket_); }

    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    // Sends the next byte, then waits up to 50 ms for the server to close; false once it has.
    bool trickle()
    {
        const char byte = headers_[sent_ % headers_.size()];
        const int written = SSL_write(connection_.get(), &byte, 1);
        if (!retryLater(written))
            return false;
        sent_ += written > 0 ? 1 : 0;
        pollfd watched{socket_, POLLIN, 0};
        if (::poll(&watched, 1, 50) <= 0)
            return true;
        char answer[256];
        return retryLater(SSL_read(connection_.get(), answer, sizeof answer));
    }

private:
    // A call that returned `result` may be tried again: nothing was lost but time.
    bool retryLater(int result) const
    {
        const int error = SSL_get_error(connection_.get(), result);
        return result > 0 || error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
    }

    struct ContextRelease {
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };
    struct ConnectionRelease {
        void operator()(SSL* connection) const { SSL_free(connection); }
    };

    const std::string headers_ = "GET /api/v1/zendor-information/about-us HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    std::unique_ptr<SSL_CTX, ContextRelease> context_{SSL_CTX_new(TLS_client_method())};
    std::unique_ptr<SSL, ConnectionRelease> connection_{SSL_new(context_.get())};
    int socket_ = -1;
    std::size_t sent_ = 0;
};

class SlowClients : public DevServerFixture {
protected:
    static constexpr std::size_t kThreads = 2;

    void adjust(DevServerConfig& config) override
    {
        config.threads = kThreads;
        config.headerDeadline = 500ms;
    }
};

TEST_F(SlowClients, AreCutOffAtTheHeaderDeadlineWhileOthersAreAnswered)
{
    std::signal(SIGPIPE, SIG_IGN); // a write to a connection the server closed fails instead
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (std::size_t i = 0; i < kThreads; ++i)
        slow.push_back(std::make_unique<SlowClient>(port_)); // one thread each
    auto ordinary = std::async(std::launch::async, [this] { return get("zendor-information/about-us"); });

    std::vector<bool> open(slow.size(), true);
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (std::ranges::count(open, true) > 0 && std::chrono::steady_clock::now() < giveUp) {
        for (std::size_t i = 0; i < slow.size(); ++i)
            open[i] = open[i] && slow[i]->trickle();
    }

    EXPECT_EQ(std::ranges::count(open, true), 0) << "a client still sending its headers after 30 s";
    ASSERT_EQ(ordinary.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(ordinary.get().status, 200);
    const auto lines = log_.lines();
    EXPECT_GE(std::ranges::count_if(lines,
                                    [](const std::string& line) {
                                        return line.find("no complete request headers within 500 ms") !=
                                               std::string::npos;
                                    }),
              std::ptrdiff_t(kThreads));
}

} // namespace
} // namespace zendor::devserver::test
