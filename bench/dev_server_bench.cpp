// The development backend over loopback: one request at a time on a kept-alive connection, as
// the application and the end-to-end tests send them. A small answer should come back in about
// a millisecond; a reply split over two writes and held by Nagle's algorithm until the client's
// delayed acknowledgement takes some 40 ms.
#include "tools/devserver/dev_server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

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
BENCHMARK_CAPTURE(BM_KeptAliveRequest, home, "/")->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_CAPTURE(BM_KeptAliveRequest, about_us, "/api/v1/zendor-information/about-us")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

} // namespace
} // namespace zendor::devserver

BENCHMARK_MAIN();
