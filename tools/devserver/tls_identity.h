#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/devserver/openssl_handles.h"

namespace zendor::devserver {

class TlsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A development CA of our own and a server certificate it signed for 127.0.0.1 and
// localhost. The client trusts the CA through its extra-trusted-CA setting and keeps
// certificate validation on.
struct TlsIdentity {
    X509Handle caCertificate;
    KeyHandle caKey;
    X509Handle serverCertificate;
    KeyHandle serverKey;

    std::string caCertificatePem() const;
};

TlsIdentity createTlsIdentity();

// Reuses the CA (and the server certificate while it is still good) kept in `stateDir`,
// so a client set up once keeps trusting restarts; creates and stores what is missing.
TlsIdentity loadOrCreateTlsIdentity(const std::filesystem::path& stateDir);

// Written atomically, so a reader never sees half a file.
void writeCaCertificate(const TlsIdentity& identity, const std::filesystem::path& file);

// True when the server certificate chains to the CA, names 127.0.0.1 and localhost, and
// stays valid for at least another day.
bool isServerCertificateUsable(const TlsIdentity& identity);

} // namespace zendor::devserver
