#pragma once

#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QString>

namespace zendor {

// The system's roots and the certificates of caFile (a PEM file, empty for none); empty when
// there is no file, so callers keep Qt's defaults. Read once for every caller while the file
// stays as it is.
QList<QSslCertificate> trustedRootsWith(const QString& caFile);

// Makes request trust roots instead of the defaults; no change when roots is empty.
void trustRoots(QNetworkRequest& request, const QList<QSslCertificate>& roots);

} // namespace zendor
