#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// A payment gateway's address, as opposed to the other links of core/utils/url_launcher.h:
// its path and query carry the payment's token.
namespace zendor {

// Only an https link with a host.
bool isGatewayUrl(const QString& url);

// Opens the address with the installed URL launcher; true when the launcher took it. A refusal
// or a failure is logged with the scheme and host only.
QCoro::Task<bool> openGatewayUrl(QString url);

} // namespace zendor
