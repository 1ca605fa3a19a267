#pragma once

#include <QByteArray>

#include <memory>

struct evp_pkey_st;
struct x509_st;

namespace zendor::test {

// How a server certificate names its host, all with the common name 127.0.0.1.
enum class CertificateNames {
    hostInAltNames, // alternative names IP:127.0.0.1 and DNS:localhost
    commonNameOnly, // no alternative names
    anotherHostInAltNames, // alternative name DNS:another.example only
};

// A certificate authority made in memory for one test run, and one server
// certificate it signed for 127.0.0.1 and localhost (or named as asked). Nothing is read from or
// trusted by the system: a client must be told to trust caPem().
class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(CertificateNames names = CertificateNames::hostInAltNames);
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    QByteArray caPem() const;
    x509_st* serverCertificate() const; // owned here
    evp_pkey_st* serverKey() const; // owned here

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zendor::test
