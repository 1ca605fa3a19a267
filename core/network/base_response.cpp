/*
 * Decides whether a paged list has ended and builds the JSON parameters that ask for one of its
 * pages.
 */
#include "core/network/base_response.h"

#include "core/utils/search_folding.h"

namespace zendor {

bool isLastPage(std::size_t itemCount, const std::optional<Pagination>& pagination)
{
    if (itemCount < static_cast<std::size_t>(kPageSize))
        return true;
    // A full page ends the list only when both numbers are known and equal: 20 items on page 3 of
    // 3 do, 20 items without pagination don't.
    return pagination && pagination->current_page && pagination->last_page &&
           *pagination->current_page == *pagination->last_page;
}

Json pageQueryParamsToJson(int page, const std::optional<QString>& search)
{
    return {{"page", page}, {"search", json::fromOptional(search)}};
}

Json pageRequestQuery(int page, const std::optional<QString>& search)
{
    Json query = {{"page", page}};
    if (search)
        query["search"] = json::fromString(withPersianLetters(*search));
    return query;
}

} // namespace zendor
