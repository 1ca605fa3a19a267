/*
 * Builds the two JSON shapes a reply body takes, one for data and one for an error, and pairs each
 * with an HTTP status; both carry the same keys and put null where there is nothing to say.
 */
#include "tools/devserver/envelope.h"

#include <utility>

namespace zendor::devserver {
namespace {

Json paginationJson(const std::optional<PageInfo>& page)
{
    if (!page)
        return nullptr;
    return Json{{"total", page->total},
                {"page_size", page->pageSize},
                {"current_page", page->currentPage},
                {"last_page", page->lastPage}};
}

} // namespace

Json envelope(Json data, const std::optional<PageInfo>& pagination)
{
    return Json{{"data", std::move(data)},
                {"metadata", Json{{"error", nullptr}, {"pagination", paginationJson(pagination)}}}};
}

Json errorEnvelope(std::string_view detail, const std::optional<std::string>& field)
{
    const Json error{{"field", field ? Json(*field) : Json(nullptr)}, {"detail", std::string(detail)}};
    return Json{{"data", nullptr}, {"metadata", Json{{"error", error}, {"pagination", nullptr}}}};
}

// The pagination is null here, so a handler that answers a page has to build its Reply from
// envelope() with a PageInfo.
Reply ok(Json data)
{
    return Reply{200, envelope(std::move(data))};
}

Reply failure(int status, std::string_view detail, const std::optional<std::string>& field)
{
    return Reply{status, errorEnvelope(detail, field)};
}

} // namespace zendor::devserver
