/*
 * Reads the requested page number and cuts that page out of a list, asking the `row` callback only
 * for the rows it needs.
 */
#include "tools/devserver/paging.h"

#include <algorithm>
#include <charconv>

#include <httplib.h>

#include "tools/devserver/api_error.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {

std::size_t pageParameter(const httplib::Request& request)
{
    if (!request.has_param("page"))
        return 1;
    const std::string text = request.get_param_value("page");
    std::size_t page = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    // from_chars stops at the first character that does not fit, so "12a" is caught by `end`; a
    // number too large for size_t is caught by `error`.
    const bool plain = !text.empty() && text.front() != '0' && error == std::errc() && end == text.data() + text.size();
    if (!plain || page > largestPage)
        throw ApiError(status::badRequest, texts::fieldHasWrongKind("page"), "page");
    return page;
}

// Pages count from 1. With 45 rows of 20 a page, page 3 takes indexes 40 to 44 and lastPage is 64
// / 20 = 3; an empty list still reports one page.
Reply pageOfRows(std::size_t total, std::size_t page, const std::function<Json(std::size_t index)>& row,
                 std::size_t pageSize)
{
    Json data = Json::array();
    for (std::size_t i = (page - 1) * pageSize; i < std::min(total, page * pageSize); ++i)
        data.push_back(row(i));
    const int lastPage = std::max(1, int((total + pageSize - 1) / pageSize));
    return {200, envelope(std::move(data), PageInfo{int(total), int(pageSize), int(page), lastPage})};
}

} // namespace zendor::devserver
