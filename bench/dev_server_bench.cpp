// The development backend over loopback: one request at a time on a kept-alive connection, as
// the application and the end-to-end tests send them. A small answer should come back in about
// a millisecond; a reply split over two writes and held by Nagle's algorithm until the client's
// delayed acknowledgement takes some 40 ms. And 1, 8 and 32 clients at once, each on its own
// kept-alive connection, beside the HTTP library's own server with a trivial handler.
#include "tools/devserver/dev_server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zendor::devserver {
namespace {

struct RunningServer {
    std::filesystem::path caFile =
        std::filesystem::temp_directory_path() / ("zendor-bench-ca-" + std::to_string(::getpid()) + ".pem");
    DevServer server;
    std::uint16_t port;

    RunningServer()
        : server([this] {
              DevServerConfig config{
                  loadSeed(ZENDOR_DEVSERVER_SEED), createTlsIdentity(), {}, systemClock(), [](const std::string&) {}};
              writeCaCertificate(config.identity, caFile);
              return config;
          }()),
          port(server.start())
    {
    }
    ~RunningServer() { std::filesystem::remove(caFile); }

    std::unique_ptr<httplib::SSLClient> client() const
    {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        client->set_ca_cert_path(caFile.c_str());
        client->enable_server_certificate_verification(true);
        client->set_keep_alive(true);
        return client;
    }
};

void BM_KeptAliveRequest(benchmark::State& state, const char* path)
{
    RunningServer running;
    const auto client = running.client();
    if (!client->Get(path)) { // the handshake, outside the measure
        state.SkipWithError("the server did not answer");
        return;
    }
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto answer = client->Get(path);
        spent += std::chrono::steady_clock::now() - start;
        if (!answer || answer->status != 200) {
            state.SkipWithError("a request failed");
            return;
        }
    }
    // Wall clock: the delay is waiting, not work.
    state.counters["ms_per_request"] =
        std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
}
// The library's server as it comes (but for TCP_NODELAY), TLS with the same kind of identity,
// answering "/" with a word.
struct TrivialServer {
    TlsIdentity identity = createTlsIdentity();
    std::filesystem::path caFile =
        std::filesystem::temp_directory_path() / ("zendor-bench-trivial-ca-" + std::to_string(::getpid()) + ".pem");
    httplib::SSLServer server{[this](SSL_CTX& context) {
        return SSL_CTX_use_certificate(&context, identity.serverCertificate.get()) == 1 &&
               SSL_CTX_use_PrivateKey(&context, identity.serverKey.get()) == 1;
    }};
    std::uint16_t port = 0;
    std::thread listener;

    TrivialServer()
    {
        writeCaCertificate(identity, caFile);
        // Else Nagle's algorithm holds each answer's second write for the delayed acknowledgement.
        server.set_tcp_nodelay(true);
        server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        port = static_cast<std::uint16_t>(server.bind_to_any_port("127.0.0.1"));
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~TrivialServer()
    {
        server.stop();
        listener.join();
        std::filesystem::remove(caFile);
    }
};

struct ClientsRun {
    double seconds = 0;
    std::vector<double> latenciesMs;
    bool failed = false;
    int error = 0; // httplib::Error, or 1000 + an HTTP status
};

// `clients` threads, each on its own kept-alive connection, sending `perClient` requests one
// after another; each client's first request makes its connection (a connection idle before
// the start would meet the server's idle time-out).
ClientsRun runClients(std::uint16_t port, const std::filesystem::path& caFile, int clients, int perClient)
{
    std::vector<std::unique_ptr<httplib::SSLClient>> connections;
    for (int i = 0; i < clients; ++i) {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        client->set_ca_cert_path(caFile.c_str());
        client->enable_server_certificate_verification(true);
        client->set_keep_alive(true);
        client->set_read_timeout(60, 0);
        connections.push_back(std::move(client));
    }
    auto latencies = std::vector<std::vector<double>>(std::size_t(clients));
    std::atomic<int> ready = 0;
    std::atomic<bool> go = false;
    std::atomic<bool> failed = false;
    std::atomic<int> firstError = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            httplib::SSLClient& client = *connections[std::size_t(i)];
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (int n = 0; n < perClient; ++n) {
                const auto start = std::chrono::steady_clock::now();
                const auto answer = client.Get("/");
                latencies[std::size_t(i)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                if (!answer || answer->status != 200) {
                    failed = true;
                    firstError = answer ? 1000 + answer->status : int(answer.error());
                }
            }
        });
    }
    while (ready < clients)
        std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    ClientsRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.failed = failed;
    run.error = firstError;
    for (const auto& each : latencies)
        run.latenciesMs.insert(run.latenciesMs.end(), each.begin(), each.end());
    return run;
}

void reportClients(benchmark::State& state, const ClientsRun& run)
{
    if (run.failed) {
        state.SkipWithError(("a request failed: " + std::to_string(run.error)).c_str());
        return;
    }
    std::vector<double> sorted = run.latenciesMs;
    std::sort(sorted.begin(), sorted.end());
    state.SetIterationTime(run.seconds);
    state.counters["requests_per_s"] = double(sorted.size()) / run.seconds;
    state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[std::size_t(0.99 * double(sorted.size() - 1))];
}

constexpr int kRequestsPerRun = 6'400;

// Targets: within 2 times the trivial server's requests per second at 8 and 32 clients, p99 under 20 ms.
void BM_ConcurrentClients(benchmark::State& state)
{
    RunningServer running;
    const int clients = int(state.range(0));
    for (auto _ : state)
        reportClients(state, runClients(running.port, running.caFile, clients, kRequestsPerRun / clients));
}
BENCHMARK(BM_ConcurrentClients)->Arg(1)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ConcurrentClientsOfTrivialServer(benchmark::State& state)
{
    TrivialServer running;
    const int clients = int(state.range(0));
    for (auto _ : state)
        reportClients(state, runClients(running.port, running.caFile, clients, kRequestsPerRun / clients));
}
BENCHMARK(BM_ConcurrentClientsOfTrivialServer)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_KeptAliveRequest, home, "/")->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_CAPTURE(BM_KeptAliveRequest, about_us, "/api/v1/zendor-information/about-us")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

} // namespace
} // namespace zendor::devserver

BENCHMARK_MAIN();
