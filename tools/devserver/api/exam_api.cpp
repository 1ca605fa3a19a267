#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "tools/devserver/api/api_families.h"
#include "tools/devserver/api_error.h"
#include "tools/devserver/envelope.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
namespace {

constexpr int badRequest = 400;
constexpr int pageSize = 20;

int requestedPage(const Call& call)
{
    if (!call.request().has_param("page"))
        return 1;
    const std::string text = call.request().get_param_value("page");
    const bool digits = !text.empty() && text.size() < 7 &&
                        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!digits || std::stoi(text) < 1)
        throw ApiError(badRequest, texts::fieldHasWrongKind("page"), "page");
    return std::stoi(text);
}

std::optional<std::string> requestedSearch(const Call& call)
{
    if (!call.request().has_param("search"))
        return std::nullopt;
    return call.request().get_param_value("search");
}

std::string requestedType(const Call& call)
{
    const std::string type = call.request().has_param("type") ? call.request().get_param_value("type") : "";
    if (type != "public" && type != "private")
        throw ApiError(badRequest, texts::fieldHasWrongKind("type"), "type");
    return type;
}

// The user's marks: bought, and the cart row holding the exam.
Json marked(Json row, const Services& services, UserId user)
{
    const std::int64_t id = row.at("id").get<std::int64_t>();
    const std::optional<std::int64_t> cartRow = services.carts.rowOf(user, "exam", id);
    row["item_cart_id"] = cartRow ? Json(*cartRow) : Json(nullptr);
    row["is_purchased"] = services.exams.isHeld(user, id);
    row["is_added_to_cart"] = cartRow.has_value();
    return row;
}

Reply pageOf(const std::vector<Json>& rows, int page, const Services& services, UserId user)
{
    const int total = static_cast<int>(rows.size());
    const int lastPage = std::max(1, (total + pageSize - 1) / pageSize);
    Json data = Json::array();
    for (int i = (page - 1) * pageSize; i < std::min(total, page * pageSize); ++i)
        data.push_back(marked(rows[static_cast<std::size_t>(i)], services, user));
    return {200, envelope(std::move(data), PageInfo{total, pageSize, page, lastPage})};
}

} // namespace

void registerExamApi(Router& router, Services& services)
{
    router.add(Method::get, "exam/list", Access::signedIn, [&services](const Call& call) {
        const std::string type = requestedType(call);
        const int page = requestedPage(call);
        return pageOf(services.exams.offered(type, requestedSearch(call)), page, services, call.user());
    });
    router.add(Method::get, "user-purchases/exam/list", Access::signedIn, [&services](const Call& call) {
        const int page = requestedPage(call);
        return pageOf(services.exams.heldBy(call.user(), requestedSearch(call)), page, services, call.user());
    });
}

} // namespace zendor::devserver
