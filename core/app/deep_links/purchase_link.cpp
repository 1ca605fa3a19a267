/*
 * Turns a link from outside into navigation to the purchase result page. readPurchaseLink judges
 * the link by its path and query alone; handlePurchaseLink then checks the sign-in, the route
 * table and the navigator. Each refusal returns before the stack is touched, so the user stays on
 * the current page.
 */
#include "core/app/deep_links/purchase_link.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/core_routes.h"
#include "core/app/navigation/main_navigator_key.h"

#include <QUrlQuery>
#include <QtGlobal>

namespace zendor {

std::optional<PurchaseLink> readPurchaseLink(const QUrl& link)
{
    // A link could otherwise open any page over a cleared stack, sign-in included.
    if (link.path() != routes::purchaseResult) {
        qInfo("Deep link ignored: only %s may be opened from a link", qPrintable(routes::purchaseResult));
        return std::nullopt;
    }
    const QUrlQuery query(link);
    const QStringList results = query.allQueryItemValues(QStringLiteral("result"), QUrl::FullyDecoded);
    // A link without the key is dropped silently, while a bare "result=" yields one empty value
    // and goes on.
    if (results.isEmpty())
        return std::nullopt;
    // A repeated key could say two things at once; neither is believed.
    if (results.size() > 1) {
        qWarning("Deep link ignored: \"result\" appears %d times", static_cast<int>(results.size()));
        return std::nullopt;
    }
    const QStringList types = query.allQueryItemValues(QStringLiteral("purchase_type"), QUrl::FullyDecoded);
    // Stays empty when the key is absent or repeated; unlike "result", that does not reject the
    // link.
    std::optional<QString> type;
    if (types.size() == 1)
        type = types.front();
    else if (types.size() > 1)
        qWarning("Deep link: \"purchase_type\" appears %d times and is ignored", static_cast<int>(types.size()));
    // The match is exact and case-sensitive: "result=pass" gives true, while "result=PASS" still
    // opens the page, with false.
    return PurchaseLink{link.path(), results.front() == QStringLiteral("pass"), purchaseTypeFromLink(type)};
}

void handlePurchaseLink(const QUrl& link, NavigatorKey& key, const RouteLookup& hasRoute, bool signedIn)
{
    qDebug("onAppLink: %s", qPrintable(link.toString()));
    const std::optional<PurchaseLink> purchase = readPurchaseLink(link);
    if (!purchase)
        return;
    if (!signedIn) {
        qWarning("Deep link ignored: nobody is signed in to see the result at %s", qPrintable(purchase->route));
        return;
    }
    if (!hasRoute(purchase->route)) {
        // Clearing the stack onto the page for undefined routes would leave the user stranded.
        qWarning("Deep link refused: the route table has no %s", qPrintable(purchase->route));
        return;
    }
    AppNavigator* navigator = key.currentState();
    // Without a navigator the link is dropped, not kept for later.
    if (!navigator)
        return;
    // The arguments go by position: success first, then the purchase type.
    navigator->pushNamedAndRemoveUntil(purchase->route, noRouteStays,
                                       RouteArgumentList{purchase->success, purchase->purchaseType});
}

} // namespace zendor
