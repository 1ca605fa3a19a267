#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {

void registerTokenApi(Router& router, Services& services)
{
    // The client reads "access" and "refresh" at the top level of this answer, not under "data".
    router.add(Method::post, "token/refresh/", Access::open, [&services](const Call& call) {
        const std::string refresh = requireNonBlankText(call.jsonObject(), "refresh");
        const auto pair = services.tokens.rotate(refresh);
        if (!pair)
            throw ApiError(401, texts::invalidRefresh, "refresh");
        return Reply{200, Json{{"access", pair->access}, {"refresh", pair->refresh}}};
    });
}

} // namespace zendor::devserver
