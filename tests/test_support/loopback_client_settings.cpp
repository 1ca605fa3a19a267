#include "tests/test_support/loopback_client_settings.h"

#include "tests/test_support/test_https_server.h"

#include <QHostAddress>

namespace zendor::test {

ApiClientSettings loopbackClientSettings(const TestHttpsServer& server, const QString& downloadFolder,
                                         std::chrono::milliseconds timeout)
{
    ApiClientSettings settings;
    settings.api.domain = server.hostAndPort();
    settings.trustedCaFile = server.caFilePath();
    settings.timeout = timeout;
    settings.downloadFolder = downloadFolder;
    return settings;
}

ConnectionCheckerSettings loopbackProbeSettings(quint16 port)
{
    ConnectionCheckerSettings probe;
    probe.addresses = {QHostAddress(QHostAddress::LocalHost)};
    probe.port = port;
    // A refused port answers at once; the long limit only keeps a starved test process (a
    // busy machine) from reading a slow connect as "no connection".
    probe.probeTimeout = std::chrono::seconds(10);
    return probe;
}

} // namespace zendor::test
