#include "core/network/trusted_roots.h"

#include <QLoggingCategory>
#include <QSslConfiguration>

namespace zendor {

Q_LOGGING_CATEGORY(lcTrustedRoots, "zendor.network")

QList<QSslCertificate> trustedRootsWith(const QString& caFile)
{
    if (caFile.isEmpty())
        return {};
    QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (extra.isEmpty())
        qCWarning(lcTrustedRoots, "the trusted CA file holds no certificate: %s", qUtf8Printable(caFile));
    return QSslConfiguration::systemCaCertificates() + extra;
}

void trustRoots(QNetworkRequest& request, const QList<QSslCertificate>& roots)
{
    if (roots.isEmpty())
        return;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(roots);
    request.setSslConfiguration(ssl);
}

} // namespace zendor
