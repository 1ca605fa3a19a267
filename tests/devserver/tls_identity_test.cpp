/*
 * Tests how the server's certificates are made, stored and renewed, and that a client's trust
 * really decides whether it connects. The connection test runs against a live server, while the
 * others inspect identities directly. The stored-identity test is one sequence on a single folder:
 * it loads, damages one file and loads again, so each step depends on the state the previous one
 * left.
 */
#include "tests/devserver/dev_server_fixture.h"

#include <filesystem>
#include <fstream>

#include <openssl/pem.h>

namespace zendor::devserver::test {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file)
{
    // Binary mode keeps the bytes as stored, so the text can be compared exactly with a
    // certificate held in memory.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string serverCertificatePem(const TlsIdentity& identity)
{
    const BioHandle bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), identity.serverCertificate.get());
    char* data = nullptr;
    // The pointer leads into the memory BIO's own buffer, which has no terminating zero and is
    // freed with the BIO. The text is therefore copied with its explicit size before returning.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

using TlsConnection = DevServerFixture;

TEST_F(TlsConnection, ClientTrustingTheWrittenCaConnectsAndOneTrustingAnotherCaDoesNot)
{
    EXPECT_EQ(get("zendor-information/about-us").status, 200);

    const std::string otherCa = directory_.filePath("other-ca.pem").toStdString();
    // A second, unrelated identity supplies a well-formed CA that did not sign the running
    // server's certificate.
    writeCaCertificate(createTlsIdentity(), otherCa);
    const httplib::Result refused = makeClient(otherCa)->Get(path("zendor-information/about-us"));
    // A result without a response converts to false; the error below shows that verification
    // failed, not merely the connection.
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);
}

TEST(TlsIdentity, ServerCertificateNamesLoopbackAndChainsToItsCa)
{
    const TlsIdentity identity = createTlsIdentity();
    EXPECT_TRUE(isServerCertificateUsable(identity));

    TlsIdentity mixed = createTlsIdentity();
    TlsIdentity other = createTlsIdentity();
    // Only the CA certificates trade places, so the server certificate in mixed is intact but no
    // longer matches the CA beside it.
    std::swap(mixed.caCertificate, other.caCertificate);
    EXPECT_FALSE(isServerCertificateUsable(mixed)) << "signed by another CA";
}

TEST(TlsIdentity, StateFolderKeepsTheCaAcrossRestartsAndRenewsWhatIsBroken)
{
    QTemporaryDir directory;
    // This subfolder does not exist yet, so the first load also has to create it.
    const fs::path state = directory.filePath("state").toStdString();

    const TlsIdentity first = loadOrCreateTlsIdentity(state);
    const TlsIdentity second = loadOrCreateTlsIdentity(state);
    EXPECT_EQ(second.caCertificatePem(), first.caCertificatePem());
    EXPECT_EQ(serverCertificatePem(second), serverCertificatePem(first));
    // Private keys may be read and written by their owner alone, mode 0600. Masking with
    // perms::all leaves just the nine permission bits to compare.
    for (const char* key : {"ca-key.pem", "server-key.pem"})
        EXPECT_EQ(fs::status(state / key).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << key;

    // Losing only the server certificate must keep the CA, so clients that already trust it go on
    // working.
    fs::remove(state / "server.pem");
    const TlsIdentity renewed = loadOrCreateTlsIdentity(state);
    EXPECT_EQ(renewed.caCertificatePem(), first.caCertificatePem()) << "a new server certificate, the same CA";
    EXPECT_NE(serverCertificatePem(renewed), serverCertificatePem(first));
    EXPECT_TRUE(isServerCertificateUsable(renewed));

    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next load. An unreadable CA forces a whole new identity, and ca.pem must be
    // rewritten to match.
    std::ofstream(state / "ca.pem") << "not a certificate";
    const TlsIdentity replaced = loadOrCreateTlsIdentity(state);
    EXPECT_NE(replaced.caCertificatePem(), first.caCertificatePem());
    EXPECT_TRUE(isServerCertificateUsable(replaced));
    EXPECT_EQ(fileText(state / "ca.pem"), replaced.caCertificatePem());
}

} // namespace
} // namespace zendor::devserver::test
