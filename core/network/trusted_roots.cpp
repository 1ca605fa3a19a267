/*
 * Joins the system's roots with the certificates of a named PEM file, keeps the result per path
 * for the whole process, and puts such a list on a request.
 */
#include "core/network/trusted_roots.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSslConfiguration>

namespace zendor {

Q_LOGGING_CATEGORY(lcTrustedRoots, "zendor.network")

QList<QSslCertificate> trustedRootsWith(const QString& caFile)
{
    if (caFile.isEmpty())
        return {};
    // Read once for every client of the process while the file holds the same: the system's
    // roots are some hundred certificates, megabytes once parsed.
    struct Read {
        QByteArray pem;
        QList<QSslCertificate> roots;
    };
    static QMutex mutex;
    static QHash<QString, Read> read;
    QFile file(caFile);
    const QByteArray pem = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Taken after the file is read, so disk access holds up no other caller; parsing stays under
    // it, so callers with the same bytes parse once.
    const QMutexLocker lock(&mutex);
    if (const auto found = read.constFind(caFile); found != read.cend() && found->pem == pem)
        return found->roots;
    const QList<QSslCertificate> extra = QSslCertificate::fromData(pem, QSsl::Pem);
    if (extra.isEmpty())
        qCWarning(lcTrustedRoots, "the trusted CA file holds no certificate: %s", qUtf8Printable(caFile));
    const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates() + extra;
    read.insert(caFile, Read{pem, roots});
    return roots;
}

void trustRoots(QNetworkRequest& request, const QList<QSslCertificate>& roots)
{
    if (roots.isEmpty())
        return;
    // Starts from the default configuration, so only the CA list changes and the other TLS
    // settings stay.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(roots);
    request.setSslConfiguration(ssl);
}

} // namespace zendor
