/*
 * Shows the wallet and its receipts, starts wallet charges and redeems gift cards. The handlers
 * check the request and leave the money itself to the store in the shared services. A charge is
 * answered with a gateway address built from the id startCharge returns, with the receipt and
 * balance still null.
 */
#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// Thousands of toman, as whole toman.
Toman requireChargeAmount(const Json& body)
{
    const auto found = body.find("amount");
    if (found == body.end() || found->is_null())
        throw ApiError(badRequest, texts::fieldRequired("amount"), "amount");
    // The client sends thousands, so 50 stands for 50000 toman. A string such as "50" is not a
    // number in JSON and is refused as the wrong kind, as is a number tomanFromThousands cannot
    // convert.
    const std::optional<Toman> amount = found->is_number() ? tomanFromThousands(found->get<double>()) : std::nullopt;
    if (!amount)
        throw ApiError(badRequest, texts::fieldHasWrongKind("amount"), "amount");
    return *amount;
}

Reply chargeWallet(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const Toman amount = requireChargeAmount(body);
    // Checked after the amount's kind but before its limits, so a body with several faults reports
    // only the first in that order.
    if (requireText(body, "platform") != "app")
        throw ApiError(badRequest, texts::appPlatformOnly, "platform");
    // Both limits are compared in whole toman, after conversion, and are themselves allowed
    // amounts.
    if (amount < Store::minimumCharge)
        throw ApiError(badRequest, texts::minimumCharge, "amount");
    if (amount > Store::maximumCharge)
        throw ApiError(badRequest, texts::maximumCharge, "amount");
    // Comes after all the checks, so a refused request starts no charge.
    const std::string id = services.store.startCharge(call.user(), amount);
    return ok(Json{
        {"redirect_url", fakeGatewayUrl(services.origin, id)}, {"receipt_id", nullptr}, {"wallet_balance", nullptr}});
}

Reply receipts(Services& services, const Call& call)
{
    const std::size_t page = pageParameter(call.request());
    const std::vector<Json> rows = services.store.receipts(call.user());
    return pageOfRows(rows.size(), page, [&rows](std::size_t i) { return rows[i]; });
}

} // namespace

void registerWalletApi(Router& router, Services& services)
{
    router.add(Method::get, "accounts/wallet/", Access::signedIn,
               [&services](const Call& call) { return ok(services.store.wallet(call.user())); });
    router.add(Method::post, "financial/charge-wallet", Access::signedIn,
               [&services](const Call& call) { return chargeWallet(services, call); });
    // A missing or blank code is refused before the store is asked to redeem anything.
    router.add(Method::post, "financial/gift-card", Access::signedIn, [&services](const Call& call) {
        return ok(services.store.redeemGift(call.user(), requireNonBlankText(call.jsonObject(), "gift_code")));
    });
    router.add(Method::get, "financial/receipt", Access::signedIn,
               [&services](const Call& call) { return receipts(services, call); });
}

} // namespace zendor::devserver
