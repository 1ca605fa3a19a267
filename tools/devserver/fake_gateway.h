#pragma once

#include <string>

#include <httplib.h>

#include "tools/devserver/services.h"

namespace zendor::devserver {

// The bank's page that a payment's redirect_url opens, outside the API base and without a
// token: GET /fake-gateway/<id> shows the amount with "pay" and "cancel", each posting back
// and sent on to the application's return link. An id works once and expires.
void registerFakeGateway(httplib::Server& server, Services& services);

// The path as the log may show it: a gateway id is the payment's secret.
std::string maskedPathForLog(const std::string& path);

} // namespace zendor::devserver
