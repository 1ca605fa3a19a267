/*
 * Creates, checks and stores a local certificate authority and the localhost server certificate it
 * signs. Loading reads four PEM files from the state directory, keeps what still passes the
 * checks, reissues only the server part while the CA is good, and starts over with a new CA
 * otherwise. Each certificate is filled in first and signed last. OpenSSL failures during creation
 * become TlsError through failTls, whereas a failed read gives an empty handle that the checks
 * then reject.
 */
#include "tools/devserver/tls_identity.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

namespace zendor::devserver {
namespace {

namespace fs = std::filesystem;

// 86400. Multiplied by the 3650 days below it gives 315360000 seconds, which still fits a 32-bit
// long.
constexpr long secondsPerDay = 24L * 60 * 60;
// The CA far outlives a server certificate, so the latter can be reissued many times under a CA
// that clients already trust.
constexpr long caValidityDays = 10L * 365;
constexpr long serverValidityDays = 365;

const char* const caFileName = "ca.pem";
const char* const caKeyFileName = "ca-key.pem";
const char* const serverFileName = "server.pem";
const char* const serverKeyFileName = "server-key.pem";

// Reports the oldest error in OpenSSL's queue for this thread and removes it, so an error left
// over from an earlier call would be reported instead of the real reason.
[[noreturn]] void failTls(const std::string& what)
{
    std::array<char, 256> reason{};
    ERR_error_string_n(ERR_get_error(), reason.data(), reason.size());
    throw TlsError(what + ": " + reason.data());
}

// Fits only functions that return 1 on success. X509_sign returns the signature's size, so its
// callers compare with 0 themselves.
void check(int result, const char* what)
{
    if (result != 1)
        failTls(what);
}

KeyHandle createKey()
{
    const KeyContextHandle context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_group_name(context.get(), SN_X9_62_prime256v1) != 1)
        failTls("preparing a key");
    // EVP_PKEY_generate allocates the key into this raw pointer; the handle returned below takes
    // ownership of it.
    EVP_PKEY* key = nullptr;
    check(EVP_PKEY_generate(context.get(), &key), "generating a key");
    return KeyHandle(key);
}

void setRandomSerial(X509* certificate)
{
    std::array<unsigned char, 16> bytes{};
    check(RAND_bytes(bytes.data(), bytes.size()), "drawing a serial number");
    // Clears the top bit, which keeps the first byte at 0x7f or less: 0xC3 becomes 0x43.
    bytes[0] &= 0x7f; // positive
    const BignumHandle serial(BN_bin2bn(bytes.data(), bytes.size(), nullptr));
    // Writes into the certificate's own serial field, so there is no returned integer to free.
    if (!serial || BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) == nullptr)
        failTls("setting a serial number");
}

void setName(X509* certificate, const char* commonName)
{
    // The name belongs to the certificate and is edited in place; it must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto add = [name](const char* field, const char* value) {
        check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value), -1,
                                         -1, 0),
              "naming a certificate");
    };
    add("O", "Zendor development");
    add("CN", commonName);
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Gives the extension parser both certificates: "hash" is computed from the subject's public
    // key and "keyid" is taken from the issuer's key identifier. The public key therefore has to
    // be set before this is called.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    // The handle keeps its own extension, because X509_add_ext adds a copy to the certificate.
    const ExtensionHandle extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
        failTls(std::string("adding the extension ") + OBJ_nid2sn(nid));
}

// Fills in what both kinds of certificate share. The result has no issuer, extensions or signature
// yet; the caller adds them in that order.
X509Handle newCertificate(EVP_PKEY* subjectKey, const char* commonName, long validityDays)
{
    X509Handle certificate(X509_new());
    if (!certificate)
        failTls("creating a certificate");
    check(X509_set_version(certificate.get(), X509_VERSION_3), "setting the version");
    setRandomSerial(certificate.get());
    // An hour back, so a clock a little behind still accepts a fresh certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60L * 60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validityDays * secondsPerDay);
    check(X509_set_pubkey(certificate.get(), subjectKey), "setting the public key");
    setName(certificate.get(), commonName);
    return certificate;
}

X509Handle createCaCertificate(EVP_PKEY* caKey)
{
    X509Handle ca = newCertificate(caKey, "Zendor development CA", caValidityDays);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    check(X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())), "setting the issuer");
    // A path length of 0 lets this CA sign server certificates but no further CAs.
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Has to come before the authority key identifier, which for a self-signed certificate is
    // copied from this very extension.
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    addExtension(ca.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    // The signature covers all fields and extensions, so anything changed after this point would
    // invalidate it.
    if (X509_sign(ca.get(), caKey, EVP_sha256()) == 0)
        failTls("signing the CA certificate");
    return ca;
}

X509Handle createServerCertificate(EVP_PKEY* serverKey, X509* ca, EVP_PKEY* caKey)
{
    X509Handle server = newCertificate(serverKey, "localhost", serverValidityDays);
    // Verification finds the issuer by name, so this must equal the CA's subject exactly.
    check(X509_set_issuer_name(server.get(), X509_get_subject_name(ca)), "setting the issuer");
    addExtension(server.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(server.get(), ca, NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(server.get(), ca, NID_subject_key_identifier, "hash");
    addExtension(server.get(), ca, NID_authority_key_identifier, "keyid:always");
    if (X509_sign(server.get(), caKey, EVP_sha256()) == 0)
        failTls("signing the server certificate");
    return server;
}

// Replaces the server key and certificate and leaves the CA as it is; the CA certificate and its
// key must already be set.
void issueServerCertificate(TlsIdentity& identity)
{
    identity.serverKey = createKey();
    identity.serverCertificate =
        createServerCertificate(identity.serverKey.get(), identity.caCertificate.get(), identity.caKey.get());
}

std::string pemText(const auto& write)
{
    const BioHandle bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        failTls("encoding PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO and go away with it, so they are copied into the string first.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string certificatePem(X509* certificate)
{
    return pemText([certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
}

std::string keyPem(EVP_PKEY* key)
{
    // No cipher or passphrase is given, so the key can be read back at startup without a prompt.
    return pemText(
        [key](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

// Keys are written readable by the owner only.
void writeFileAtomically(const fs::path& file, const std::string& text, bool isSecret)
{
    // The temporary file sits beside the target so that the rename stays within one file system
    // and can replace it in one step.
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The mode is narrowed while the file is still empty, before the key's text goes in.
        if (isSecret)
            fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write);
        out << text;
        // A failed write throws before the rename, so the earlier file stays in place.
        if (!out.flush())
            throw TlsError("cannot write " + temporary.string());
    }
    fs::rename(temporary, file);
}

std::optional<std::string> readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing file, an unreadable one and one that is not valid PEM all give an empty handle. The
// BIO reads the text without copying it, so the text must outlive it.
template <typename Handle, typename Read>
Handle readPem(const fs::path& file, Read read)
{
    const auto text = readFile(file);
    if (!text)
        return Handle();
    const BioHandle bio(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
    return Handle(bio ? read(bio.get()) : nullptr);
}

X509Handle readCertificate(const fs::path& file)
{
    return readPem<X509Handle>(file, [](BIO* bio) { return PEM_read_bio_X509(bio, nullptr, nullptr, nullptr); });
}

KeyHandle readKey(const fs::path& file)
{
    return readPem<KeyHandle>(file, [](BIO* bio) { return PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr); });
}

// A certificate with 20 hours left fails and one with 30 passes. X509_cmp_time returns 0 on error,
// which the comparison also counts as not valid.
bool validForAnotherDay(X509* certificate)
{
    std::time_t tomorrow = std::time(nullptr) + secondsPerDay;
    return X509_cmp_time(X509_get0_notAfter(certificate), &tomorrow) > 0;
}

// The null tests come first because the OpenSSL calls after them need both objects. X509_check_ca
// has other nonzero results for older kinds of CA; only 1 means a version 3 certificate marked as
// a CA.
bool isCaUsable(const TlsIdentity& identity)
{
    return identity.caCertificate && identity.caKey &&
           X509_check_private_key(identity.caCertificate.get(), identity.caKey.get()) == 1 &&
           X509_check_ca(identity.caCertificate.get()) == 1 && validForAnotherDay(identity.caCertificate.get());
}

// The store holds this one CA, so a certificate from elsewhere does not verify. Failing to set up
// the check also counts as not chaining.
bool chainsToCa(X509* certificate, X509* ca)
{
    const StoreHandle store(X509_STORE_new());
    const StoreContextHandle context(X509_STORE_CTX_new());
    if (!store || !context || X509_STORE_add_cert(store.get(), ca) != 1 ||
        X509_STORE_CTX_init(context.get(), store.get(), certificate, nullptr) != 1)
        return false;
    return X509_verify_cert(context.get()) == 1;
}

// Each file is replaced atomically, but the four together are not. If writing stops halfway, the
// next load finds a key that does not match its certificate, or a server certificate that does not
// chain, and issues new ones.
void storeIdentity(const TlsIdentity& identity, const fs::path& stateDir)
{
    writeFileAtomically(stateDir / caKeyFileName, keyPem(identity.caKey.get()), true);
    writeFileAtomically(stateDir / caFileName, identity.caCertificatePem(), false);
    writeFileAtomically(stateDir / serverKeyFileName, keyPem(identity.serverKey.get()), true);
    writeFileAtomically(stateDir / serverFileName, certificatePem(identity.serverCertificate.get()), false);
}

} // namespace

std::string TlsIdentity::caCertificatePem() const
{
    return certificatePem(caCertificate.get());
}

TlsIdentity createTlsIdentity()
{
    TlsIdentity identity;
    identity.caKey = createKey();
    identity.caCertificate = createCaCertificate(identity.caKey.get());
    issueServerCertificate(identity);
    return identity;
}

bool isServerCertificateUsable(const TlsIdentity& identity)
{
    X509* server = identity.serverCertificate.get();
    return server && identity.serverKey && identity.caCertificate &&
           X509_check_private_key(server, identity.serverKey.get()) == 1 &&
           chainsToCa(server, identity.caCertificate.get()) &&
           X509_check_host(server, "localhost", 0, 0, nullptr) == 1 && X509_check_ip_asc(server, "127.0.0.1", 0) == 1 &&
           validForAnotherDay(server);
}

TlsIdentity loadOrCreateTlsIdentity(const fs::path& stateDir)
{
    fs::create_directories(stateDir);
    TlsIdentity identity{readCertificate(stateDir / caFileName), readKey(stateDir / caKeyFileName),
                         readCertificate(stateDir / serverFileName), readKey(stateDir / serverKeyFileName)};
    // A malformed PEM file leaves errors queued, which failTls would otherwise report for a later,
    // unrelated failure.
    ERR_clear_error();
    if (!isCaUsable(identity)) {
        // A new CA makes the old server certificate worthless, so all four parts are replaced and
        // clients must trust the new CA.
        identity = createTlsIdentity();
    } else if (!isServerCertificateUsable(identity)) {
        issueServerCertificate(identity);
    } else {
        return identity;
    }
    storeIdentity(identity, stateDir);
    return identity;
}

void writeCaCertificate(const TlsIdentity& identity, const fs::path& file)
{
    // A bare file name has no parent, so there is no directory to create.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    writeFileAtomically(file, identity.caCertificatePem(), false);
}

} // namespace zendor::devserver
