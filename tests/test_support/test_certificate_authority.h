#pragma once

#include <QByteArray>

#include <memory>

struct evp_pkey_st;
struct x509_st;

namespace zendor::test {

// A certificate authority made in memory for one test run, and one server
// certificate it signed for 127.0.0.1 and localhost. Nothing is read from or
// trusted by the system: a client must be told to trust caPem().
class TestCertificateAuthority {
public:
    TestCertificateAuthority();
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
