/*
 * Reads the page number of a list request, with a pattern deciding what counts as one.
 */
#include "tools/devserver/page_query.h"

#include <regex>
#include <string>

#include "tools/devserver/api_error.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {

std::size_t requestedPage(const httplib::Request& request)
{
    if (!request.has_param("page"))
        return 1;
    // At most six digits without a leading zero, so 1 to 999999, which std::stoul below cannot
    // overflow.
    static const std::regex positive("[1-9][0-9]{0,5}");
    const std::string page = request.get_param_value("page");
    if (!std::regex_match(page, positive))
        throw ApiError(400, texts::fieldHasWrongKind("page"), "page");
    return std::stoul(page);
}

} // namespace zendor::devserver
