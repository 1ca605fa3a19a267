/*
 * Compares a certificate's subject alternative names with a host. A host that parses as an IP
 * address is held against the IP entries alone, any other against the DNS entries, with both sides
 * in lower-case ASCII form.
 */
#include "core/network/certificate_host.h"

#include <QHostAddress>
#include <QUrl>

namespace zendor {
namespace {

// One DNS name of a certificate against the host: equal ignoring case, or a wildcard standing
// for exactly the leftmost label ("*.example.org" names "a.example.org", not "example.org").
bool dnsNameMatches(const QString& name, const QString& host)
{
    const QString pattern = QString::fromLatin1(QUrl::toAce(name)).toLower();
    if (pattern.isEmpty())
        return false;
    if (!pattern.startsWith(QLatin1String("*.")))
        return pattern == host;
    const qsizetype firstDot = host.indexOf(QLatin1Char('.'));
    // For "a.example.org" the part from the first dot, ".example.org", must equal the pattern
    // without its star. Requiring two dots in the pattern keeps "*.org" from matching.
    return firstDot > 0 && pattern.count(QLatin1Char('.')) >= 2 && host.mid(firstDot) == pattern.mid(1);
}

} // namespace

bool certificateNamesHost(const QSslCertificate& certificate, const QString& host)
{
    const auto names = certificate.subjectAlternativeNames();
    const auto dnsNames = names.equal_range(QSsl::AlternativeNameEntryType::DnsEntry);
    const auto ipNames = names.equal_range(QSsl::AlternativeNameEntryType::IpAddressEntry);
    // One kind of name is enough to go on: a certificate with DNS names only is refused for an IP
    // host.
    if (dnsNames.first == dnsNames.second && ipNames.first == ipNames.second)
        return true;
    const QHostAddress address(host);
    if (!address.isNull()) {
        for (auto it = ipNames.first; it != ipNames.second; ++it) {
            // Strict comparison keeps an IPv4 address apart from its IPv4-mapped IPv6 form.
            if (QHostAddress(*it).isEqual(address, QHostAddress::StrictConversion))
                return true;
        }
        return false;
    }
    const QString aceHost = QString::fromLatin1(QUrl::toAce(host)).toLower();
    for (auto it = dnsNames.first; it != dnsNames.second; ++it) {
        if (dnsNameMatches(*it, aceHost))
            return true;
    }
    return false;
}

} // namespace zendor
