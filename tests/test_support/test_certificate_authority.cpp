/*
 * Makes a throwaway certificate authority and one server certificate signed by it, all through
 * OpenSSL and in the constructor. The helpers hand back owned keys and certificates, and a check
 * that fails throws. A certificate gets its issuer and extensions before its signature, which
 * covers them. The accessors lend pointers that last as long as the object.
 */
#include "tests/test_support/test_certificate_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace zendor::test {
namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
    void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using CertPtr = std::unique_ptr<X509, X509Free>;

void require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr makeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation");
    return key;
}

// The context names issuer and subject, because values such as "hash" and "keyid" are worked out
// from their keys.
void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    require(ext != nullptr, "extension");
    // The certificate stores its own copy, appended at the end by -1, so the extension made here
    // is freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr makeCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    CertPtr cert(X509_new());
    require(cert != nullptr, "allocation");
    // The version field counts from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, which tolerates a slightly slow clock, until seven days (604800
    // seconds) ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

} // namespace

struct TestCertificateAuthority::Impl {
    KeyPtr caKey = makeKey();
    CertPtr ca;
    KeyPtr serverKey = makeKey();
    CertPtr server;
};

TestCertificateAuthority::TestCertificateAuthority(CertificateNames names) : impl_(std::make_unique<Impl>())
{
    impl_->ca = makeCertificate(impl_->caKey.get(), "Zendor Test CA", 1);
    // Issuer equal to subject, together with signing by its own key below, makes the CA
    // self-signed.
    X509_set_issuer_name(impl_->ca.get(), X509_get_subject_name(impl_->ca.get()));
    addExtension(impl_->ca.get(), impl_->ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(impl_->ca.get(), impl_->ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(impl_->ca.get(), impl_->ca.get(), NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's length, so zero means failure.
    require(X509_sign(impl_->ca.get(), impl_->caKey.get(), EVP_sha256()) > 0, "CA signature");

    impl_->server = makeCertificate(impl_->serverKey.get(), "127.0.0.1", 2);
    X509_set_issuer_name(impl_->server.get(), X509_get_subject_name(impl_->ca.get()));
    addExtension(impl_->server.get(), impl_->ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(impl_->server.get(), impl_->ca.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(impl_->server.get(), impl_->ca.get(), NID_ext_key_usage, "serverAuth");
    // commonNameOnly matches neither branch and so gets no alternative names.
    if (names == CertificateNames::hostInAltNames)
        addExtension(impl_->server.get(), impl_->ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    else if (names == CertificateNames::anotherHostInAltNames)
        addExtension(impl_->server.get(), impl_->ca.get(), NID_subject_alt_name, "DNS:another.example");
    // Copies the CA's subject key identifier, so the CA must already have that extension.
    addExtension(impl_->server.get(), impl_->ca.get(), NID_authority_key_identifier, "keyid");
    require(X509_sign(impl_->server.get(), impl_->caKey.get(), EVP_sha256()) > 0, "server signature");
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

QByteArray TestCertificateAuthority::caPem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, impl_->ca.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // Copies the bytes, which belong to the BIO and go with it.
    QByteArray pem(data, static_cast<int>(size));
    BIO_free(bio);
    return pem;
}

X509* TestCertificateAuthority::serverCertificate() const
{
    return impl_->server.get();
}
EVP_PKEY* TestCertificateAuthority::serverKey() const
{
    return impl_->serverKey.get();
}

} // namespace zendor::test
