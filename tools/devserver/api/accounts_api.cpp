/*
 * Answers the requests that sign a user in and keep the push token current. Login issues a
 * one-time code and writes it to the log, and verify redeems that code, finds or creates the
 * account and returns a token pair. Refusals leave the handlers as ApiError exceptions carrying a
 * status, a text and the field concerned. The account state lives in services.accounts, so the
 * handlers hold none of their own.
 */
#include "tools/devserver/api/api_families.h"

#include <array>

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// The device description of a verify request: always sent, each a text or null.
constexpr std::array deviceTextKeys{"device_id",    "operating_system",         "device_brand",
                                    "device_model", "operating_system_version", "version_name"};

// Checks kinds only: the values are read and dropped, and nothing about the device is stored.
void checkDeviceFields(const Json& body)
{
    for (const char* key : deviceTextKeys)
        optionalText(body, key);
    // The build number may come as a number or as the text the platform reports.
    const auto versionCode = body.find("version_code");
    // A missing key, null, 42 and "42" pass, while 4.2 or true is rejected.
    if (versionCode != body.end() && !versionCode->is_null() && !versionCode->is_number_integer() &&
        !versionCode->is_string())
        throw ApiError(badRequest, texts::fieldHasWrongKind("version_code"), "version_code");
}

// Returns only for an accepted code, which is spent by then, so the caller can go straight on to
// sign in.
void requireAcceptedCode(Accounts& accounts, const std::string& phone, const std::string& code)
{
    switch (accounts.redeemCode(phone, code)) {
    case CodeCheck::accepted:
        return;
    case CodeCheck::expired:
        throw ApiError(badRequest, texts::expiredCode, "code");
    case CodeCheck::attemptsUsed:
        throw ApiError(status::tooManyRequests, texts::codeAttemptsUsed, "code");
    // Both cases give the same answer, so a client cannot tell a wrong code from one that was
    // never requested.
    case CodeCheck::wrong:
    case CodeCheck::notRequested:
        throw ApiError(badRequest, texts::wrongCode, "code");
    }
}

Reply login(Services& services, const Call& call)
{
    const std::string phone = requirePhone(call.jsonObject(), "phone");
    // The remote address is the key for the per-client limit, so clients behind one address share
    // its allowance.
    const IssuedCode issued = services.accounts.issueCode(phone, call.request().remote_addr);
    switch (issued.refusal) {
    case CodeRefusal::numberLimit:
        services.log.line("code requests for " + phone + " refused: the number's limit");
        throw ApiError(status::tooManyRequests, texts::codeRequestsForNumber, "phone");
    case CodeRefusal::clientLimit:
        services.log.line("code requests from " + call.request().remote_addr + " refused: the client's limit");
        throw ApiError(status::tooManyRequests, texts::codeRequestsFromClient, "phone");
    case CodeRefusal::none:
        break;
    }
    // Printing the code is this tool's purpose: it is how a developer signs in.
    services.log.line("one-time code for " + phone + ": " + issued.code);
    return ok(Json{{"phone", phone}});
}

Reply verify(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    const std::string code = requireNonBlankText(body, "code");
    const std::string phone = requirePhone(body, "phone");
    const auto pushToken = optionalText(body, "fcm_token");
    checkDeviceFields(body);
    // Comes after all the field checks, because an accepted code is gone. A request with a
    // malformed field fails earlier and leaves the code usable.
    requireAcceptedCode(services.accounts, phone, code);

    const SignIn signIn = services.accounts.signIn(phone, pushToken);
    const TokenPair tokens = services.tokens.issue(signIn.user);
    Json data{{"created", signIn.created}, {"refresh", tokens.refresh}, {"access", tokens.access}};
    // Set only when this call created the account and a gift is configured; otherwise the answer
    // has no quiz_package key at all.
    if (signIn.grantedPackage) {
        const std::int64_t gift = *signIn.grantedPackage;
        // The catalogue result is dereferenced directly, so the configured gift id has to name a
        // package in the catalogue.
        data["quiz_package"] = services.catalogue.packageListItem(
            *services.catalogue.package(gift), true, services.carts.rowOf(signIn.user, {item_type::package, gift}));
    }
    services.log.line("signed in user " + std::to_string(signIn.user) + (signIn.created ? " (new account)" : ""));
    return ok(std::move(data));
}

// The client counts 200, 201 and 202 as success; the answer carries no token back.
Reply refreshPushToken(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    // Braced initialisers run left to right, so when both fields are bad the error names
    // device_id.
    PushRegistration registration{requireText(body, "device_id"), requireNonBlankText(body, "fcm_token")};
    // Replaces the user's earlier registration as a whole, device id and token together.
    services.accounts.registerPush(call.user(), std::move(registration));
    return ok(nullptr);
}

} // namespace

void registerAccountsApi(Router& router, Services& services)
{
    // The handlers capture services by reference, so it has to outlive the router that holds them.
    router.add(Method::post, "accounts/login/", Access::open,
               [&services](const Call& call) { return login(services, call); });
    router.add(Method::post, "accounts/verify/", Access::open,
               [&services](const Call& call) { return verify(services, call); });
    // Needs a signed-in caller because the handler takes the user from the call, while the two
    // routes above serve people who have no token yet.
    router.add(Method::put, "accounts/fcm-token-refresh/", Access::signedIn,
               [&services](const Call& call) { return refreshPushToken(services, call); });
}

} // namespace zendor::devserver
