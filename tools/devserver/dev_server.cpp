#include "tools/devserver/dev_server.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <openssl/ssl.h>

#include "tools/devserver/api/api_families.h"
#include "tools/devserver/envelope.h"
#include "tools/devserver/fake_gateway.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
namespace {

constexpr const char* loopbackAddress = "127.0.0.1";
// Room for a profile photo of 5 MiB in a multipart form, and a little more to refuse.
constexpr std::size_t maximumBodyBytes = 8 * 1024 * 1024;

std::unique_ptr<httplib::SSLServer> makeTlsServer(const TlsIdentity& identity, ConnectionGuard& connections)
{
    auto server = std::make_unique<httplib::SSLServer>([&identity, &connections](SSL_CTX& context) {
        connections.attach(context);
        return SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION) == 1 &&
               SSL_CTX_use_certificate(&context, identity.serverCertificate.get()) == 1 &&
               SSL_CTX_use_PrivateKey(&context, identity.serverKey.get()) == 1 &&
               SSL_CTX_check_private_key(&context) == 1;
    });
    if (!server->is_valid())
        throw TlsError("the TLS server could not take its certificate");
    return server;
}

const char* errorDetail(int status)
{
    switch (status) {
    case 404:
        return texts::notFound;
    case 413:
        return texts::tooLarge;
    default:
        return status >= 500 ? texts::internalError : texts::requestRefused;
    }
}

} // namespace

DevServer::DevServer(DevServerConfig config)
    : threads_(config.threads),
      seed_(std::move(config.seed)),
      identity_(std::move(config.identity)),
      log_(std::move(config.logSink)),
      catalogue_(seed_.categories, seed_.packages),
      accounts_(seed_.users, seed_.signUpGiftPackage, config.clock),
      tokens_(config.tokenLifetimes, config.clock),
      store_(seed_.store, config.clock),
      profiles_(seed_.users, seed_.profiles),
      comments_(seed_.comments, catalogue_),
      subscriptions_(seed_.subscriptions),
      exams_(seed_.exams, std::chrono::system_clock::now() + config.timeOffset, config.clock),
      goods_(catalogue_, accounts_, subscriptions_, exams_),
      carts_(seed_.cart, goods_),
      checkout_(goods_, store_, carts_, log_),
      services_{seed_,     catalogue_, accounts_, tokens_,        log_,   store_,   profiles_,
                comments_, carts_,     exams_,    subscriptions_, goods_, checkout_},
      connections_(config.headerDeadline, log_),
      server_(makeTlsServer(identity_, connections_)),
      router_(*server_, tokens_, log_)
{
    configureServer();
    if (!config.mediaFolder.empty() && !server_->set_mount_point("/media", config.mediaFolder))
        throw std::runtime_error("the media folder " + config.mediaFolder + " cannot be served");
    registerApiFamilies(router_, services_);
    registerFakeGateway(*server_, services_);
    // The application's reachability check asks for this site's home page.
    server_->Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("zendor-devserver", "text/plain; charset=utf-8");
    });
}

DevServer::~DevServer()
{
    stop();
}

void DevServer::configureServer()
{
    server_->set_payload_max_length(maximumBodyBytes);
    const std::size_t threads = threads_;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The listening socket's too; each accepted one gets it from the guard all the same.
    server_->set_tcp_nodelay(true);
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        if (request.ssl)
            connections_.headersRead(*request.ssl);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // A connection is kept for as long as it is used (the library closed it every five
    // requests, so every fifth paid a new handshake), and released after five seconds idle, which
    // also bounds how long stop() waits for a client that keeps it open. Shorter, a client whose
    // event loop was busy for a moment finds its pooled connection closed as it sends a POST,
    // which it must not send again.
    server_->set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    server_->set_keep_alive_timeout(5);
    // Answers the server makes itself (unknown path, body too large) get the envelope too.
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            response.set_content(errorEnvelope(errorDetail(response.status)).dump(), "application/json; charset=utf-8");
    });
    // Method, path and status only: headers and bodies carry tokens and codes.
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        log_.line(request.method + " " + maskedPathForLog(request.path) + " " + std::to_string(response.status));
        if (request.ssl)
            connections_.answered(*request.ssl); // the next request's headers are due from now
    });
}

std::uint16_t DevServer::start(std::uint16_t port)
{
    if (listener_.joinable())
        throw std::logic_error("the development server is already running");
    const int bound = port == 0 ? server_->bind_to_any_port(loopbackAddress)
                                : (server_->bind_to_port(loopbackAddress, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + std::string(loopbackAddress) + ":" + std::to_string(port));
    port_ = static_cast<std::uint16_t>(bound);
    services_.origin = "https://" + std::string(loopbackAddress) + ":" + std::to_string(port_);
    listenerDone_ = false;
    listener_ = std::thread([this] {
        server_->listen_after_bind();
        listenerDone_ = true;
    });
    // stop() only reaches a server that runs; the socket already queues connections meanwhile.
    while (!server_->is_running() && !listenerDone_)
        std::this_thread::yield();
    return port_;
}

void DevServer::stop()
{
    if (!listener_.joinable())
        return;
    server_->stop();
    listener_.join();
}

} // namespace zendor::devserver
