#pragma once

// A TLS proxy on loopback in front of an HTTPS server. It ends the client's TLS with a
// certificate of its own CA (named as asked) and opens a TLS connection of its own to the
// server. It passes every byte; in `resetBeforeAnswer` it resets the client's connection (a TCP
// reset) as soon as the server's answer begins, so the server has acted on the request and the
// client never sees the answer, as when a connection is cut on the way.
//
//   ResettingTlsProxy proxy(server.port());
//   proxy.setMode(ResettingTlsProxy::Mode::resetBeforeAnswer);
//   ... a client trusting proxy.caFilePath() sends to proxy.hostAndPort() ...

#include "tests/test_support/test_certificate_authority.h"

#include <QString>

#include <memory>

namespace zendor::test {

class ResettingTlsProxy {
public:
    enum class Mode { pass, resetBeforeAnswer };

    explicit ResettingTlsProxy(int upstreamPort, CertificateNames names = CertificateNames::hostInAltNames);
    ~ResettingTlsProxy();
    ResettingTlsProxy(const ResettingTlsProxy&) = delete;
    ResettingTlsProxy& operator=(const ResettingTlsProxy&) = delete;

    int port() const;
    QString hostAndPort() const; // "127.0.0.1:<port>"
    QString caFilePath() const;

    void setMode(Mode mode);
    // Client connections reset so far.
    int resets() const;
    // Client connections whose TLS handshake completed.
    int connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zendor::test
