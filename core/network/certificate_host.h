#pragma once

#include <QSslCertificate>
#include <QString>

namespace zendor {

// Whether a certificate Qt has accepted for `host` names that host where RFC 6125 says to look:
// once it has subject alternative names (DNS or IP), only those count; Qt's matcher also takes
// a matching common name then. A certificate without such names keeps Qt's common-name match.
bool certificateNamesHost(const QSslCertificate& certificate, const QString& host);

} // namespace zendor
