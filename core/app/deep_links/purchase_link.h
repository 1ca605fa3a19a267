#pragma once

#include "core/app/deep_links/purchase_type.h"
#include "core/app/navigation/route_definition.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace zendor {

class NavigatorKey;

// What a payment return link says.
struct PurchaseLink {
    QString route;
    bool success = false;
    std::optional<PurchaseType> purchaseType;
};

// The link as a payment result, or none when it has no "result" or another path.
std::optional<PurchaseLink> readPurchaseLink(const QUrl& link);

// The listener of incoming links: logs each one and replaces the whole stack of the key's
// navigator with the purchase result, [success, purchase type or none]. Only a signed-in user's
// stack is replaced: any local program can send a link, and the result page leads home. A link
// while nobody is signed in, or to a route the table does not have, is refused with a log
// line and the stack stays.
void handlePurchaseLink(const QUrl& link, NavigatorKey& key, const RouteLookup& hasRoute, bool signedIn);

} // namespace zendor
