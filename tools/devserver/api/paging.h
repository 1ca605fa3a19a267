#pragma once

#include <algorithm>
#include <cstddef>
#include <regex>
#include <string>

#include <httplib.h>

#include "tools/devserver/api_error.h"
#include "tools/devserver/envelope.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {

inline constexpr std::size_t listPageSize = 20;

// The "page" query value, 1 when absent; ApiError 400 for anything but a positive number.
inline std::size_t requestedPage(const httplib::Request& request)
{
    if (!request.has_param("page"))
        return 1;
    static const std::regex positive("[1-9][0-9]{0,5}");
    const std::string page = request.get_param_value("page");
    if (!std::regex_match(page, positive))
        throw ApiError(400, texts::fieldHasWrongKind("page"), "page");
    return std::stoul(page);
}

// One page of `rows` in the envelope, with the pagination.
inline Reply pagedReply(const Json& rows, std::size_t page)
{
    Json shown = Json::array();
    for (std::size_t i = (page - 1) * listPageSize; i < std::min(rows.size(), page * listPageSize); ++i)
        shown.push_back(rows[i]);
    const int lastPage = std::max(1, int((rows.size() + listPageSize - 1) / listPageSize));
    return {200, envelope(std::move(shown), PageInfo{int(rows.size()), int(listPageSize), int(page), lastPage})};
}

} // namespace zendor::devserver
