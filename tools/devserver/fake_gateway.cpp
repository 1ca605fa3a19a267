/*
 * Plays the bank in a purchase: one route shows a pending payment as a web page, the other settles
 * it and sends the browser back to the application. The GET route looks the payment up in
 * services.store, and its two forms post to the same id with /pay or /cancel added. The POST route
 * hands the id and the choice to services.checkout, whose outcome fills the return link. When no
 * payment or outcome comes back, both routes give the same 404 page.
 */
#include "tools/devserver/fake_gateway.h"

#include "tools/devserver/api/api_families.h"

#include <regex>

namespace zendor::devserver {
namespace {

constexpr const char* gatewayPrefix = "/fake-gateway/";
constexpr const char* returnLink = "zendor://app/purchaseResultPage";

// The body goes in as markup without escaping, so callers must pass finished HTML.
std::string page(const std::string& body)
{
    return "<!DOCTYPE html><html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
           "<title>درگاه پرداخت آزمایشی</title><style>body{font-family:sans-serif;text-align:center;"
           "margin-top:4em}button{font-size:1.2em;margin:0.5em;padding:0.4em 1.5em}"
           ".amount{direction:ltr;unicode-bidi:isolate}</style></head><body>" +
           body + "</body></html>";
}

// The id is written into the form actions as it is; the route patterns let through only 1 to 64
// lowercase hex digits, which need no escaping.
std::string paymentPage(const std::string& id, const Payment& payment)
{
    const std::string action = std::string(gatewayPrefix) + id;
    return page("<h1>درگاه پرداخت آزمایشی</h1><p>مبلغ: <span class=\"amount\">" + groupedToman(payment.amount) +
                "</span> تومان</p><form method=\"post\" action=\"" + action +
                "/pay\"><button type=\"submit\">پرداخت</button></form><form method=\"post\" action=\"" + action +
                "/cancel\"><button type=\"submit\">انصراف</button></form>");
}

void answerMissing(httplib::Response& response)
{
    response.status = 404;
    response.set_content(page("<p>این پرداخت یافت نشد یا منقضی شده است.</p>"), "text/html; charset=utf-8");
}

} // namespace

// The handlers keep a reference to `services`, so it must outlive the server.
void registerFakeGateway(httplib::Server& server, Services& services)
{
    server.Get("/fake-gateway/([0-9a-f]{1,64})",
               [&services](const httplib::Request& request, httplib::Response& response) {
                   const std::string id = request.matches[1];
                   const std::optional<Payment> payment = services.store.pendingPayment(id);
                   if (!payment)
                       return answerMissing(response);
                   response.set_content(paymentPage(id, *payment), "text/html; charset=utf-8");
               });
    server.Post("/fake-gateway/([0-9a-f]{1,64})/(pay|cancel)", [&services](const httplib::Request& request,
                                                                           httplib::Response& response) {
        const bool pay = request.matches[2] == "pay";
        const std::optional<GatewayOutcome> outcome = services.checkout.finishAtGateway(request.matches[1], pay);
        if (!outcome)
            return answerMissing(response);
        const std::string link = std::string(returnLink) + (outcome->paid ? "?result=pass" : "?result=fail") +
                                 "&purchase_type=" + outcome->purchaseType;
        // 303 makes the browser follow the link with GET instead of repeating the POST.
        response.set_redirect(link, 303);
    });
}

std::string maskedPathForLog(const std::string& path)
{
    static const std::regex gatewayId("^(/fake-gateway/)[^/]+");
    return std::regex_replace(path, gatewayId, "$1***");
}

} // namespace zendor::devserver
