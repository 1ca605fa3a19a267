// The roots a client trusts beside the system's: read once for the whole process while the CA
// file stays the same, read again once it is written anew.
#include "core/network/trusted_roots.h"
#include "tests/test_support/test_certificate_authority.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zendor::test {
namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

TEST(TrustedRoots, AreReadOnceWhileTheFileStaysAndAgainWhenItIsWrittenAnew)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ca.pem"));
    const TestCertificateAuthority first;
    const TestCertificateAuthority second;
    const QSslCertificate firstCa = QSslCertificate::fromData(first.caPem()).front();
    const QSslCertificate secondCa = QSslCertificate::fromData(second.caPem()).front();
    ASSERT_NO_FATAL_FAILURE(writeFile(path, first.caPem()));

    const QList<QSslCertificate> roots = trustedRootsWith(path);
    EXPECT_TRUE(roots.contains(firstCa));
    EXPECT_TRUE(trustedRootsWith(path).isSharedWith(roots)) << "every client shares the one list";

    ASSERT_NO_FATAL_FAILURE(writeFile(path, second.caPem()));
    const QList<QSslCertificate> again = trustedRootsWith(path);
    EXPECT_TRUE(again.contains(secondCa));
    EXPECT_FALSE(again.contains(firstCa));
    EXPECT_TRUE(trustedRootsWith(QString()).isEmpty()) << "no file keeps Qt's defaults";
}

} // namespace
} // namespace zendor::test
