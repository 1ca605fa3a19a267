/*
 * Starts the development server from the command line and keeps it up until a stop signal arrives.
 * `main` parses the arguments and turns exceptions into exit codes, while `run` builds the
 * configuration, starts the server and waits. The main thread then does nothing but wait in
 * sigwait, so shutdown runs as ordinary code and not inside a signal handler.
 */
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <pthread.h>

#include "tools/devserver/command_line.h"
#include "tools/devserver/dev_server.h"

namespace {

using namespace zendor::devserver;

sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

TlsIdentity tlsIdentityFor(const CommandLine& line)
{
    return line.stateDir ? loadOrCreateTlsIdentity(*line.stateDir) : createTlsIdentity();
}

int run(const CommandLine& line)
{
    // Blocked before any thread starts, so only sigwait below sees them.
    const sigset_t signals = stopSignals();
    // Threads inherit the mask of the thread that creates them; one started earlier could still
    // take a signal, whose default action ends the process without server.stop().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Braced initialisers run from left to right, so a seed that fails to load throws before the
    // TLS identity is dealt with.
    DevServerConfig config{loadSeed(line.seed), tlsIdentityFor(line), {}, systemClock(), Log::standardOutput()};
    config.tokenLifetimes.access = line.tokenLifetime;
    config.timeOffset = line.timeOffset;
    // The seed's pictures lie beside it.
    config.mediaFolder = (std::filesystem::path(line.seed).parent_path() / "media").string();
    // Must come before `config` is moved into the server.
    if (line.caOut)
        writeCaCertificate(config.identity, *line.caOut);

    DevServer server(std::move(config));
    const std::uint16_t port = server.start(line.port);
    if (line.caOut)
        std::printf("CA certificate written to %s\n", line.caOut->c_str());
    std::printf("listening on https://127.0.0.1:%u\n", static_cast<unsigned>(port));
    // Standard output is usually buffered in full when piped, and the wait below has no time
    // limit, so a reader would otherwise not see the port.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    std::printf("stopped\n");
    return 0;
}

} // namespace

// Exits with 0 after help or a normal stop, 2 with the usage text for a bad command line, and 1
// for other standard exceptions.
int main(int argc, char** argv)
{
    try {
        const CommandLine line =
            parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), ZENDOR_DEVSERVER_SEED);
        if (line.showHelp) {
            std::fputs(usageText().c_str(), stdout);
            return 0;
        }
        return run(line);
    } catch (const CommandLineError& error) {
        std::fprintf(stderr, "zendor-devserver: %s\n%s", error.what(), usageText().c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zendor-devserver: %s\n", error.what());
        return 1;
    }
}
