/*
 * Lists the comments on a quiz package and adds new ones. A new comment is checked field by field,
 * and it reaches services.comments.add only when text, package and star rate have all passed. Its
 * author is the signed-in user, whatever the body says.
 */
#include "tools/devserver/api/api_families.h"

#include <algorithm>
#include <cmath>

#include "tools/devserver/api_error.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// Compared with characterCount, not with the string's size in bytes.
constexpr std::size_t maximumBodyLength = 500;

std::optional<double> starRateOf(const Json& body)
{
    const auto value = body.find("star_rate");
    // An absent rate and a null one both mean a comment without a rating.
    if (value == body.end() || value->is_null())
        return std::nullopt;
    if (!value->is_number())
        throw ApiError(badRequest, texts::fieldHasWrongKind("star_rate"), "star_rate");
    const double rate = value->get<double>();
    // Allows half steps from 1 to 5. Doubling makes a half whole: 3.5 becomes 7 and passes, while
    // 3.25 becomes 6.5, leaves 0.5 and is refused.
    if (rate < 1 || rate > 5 || std::fmod(rate * 2, 1.0) != 0)
        throw ApiError(badRequest, texts::invalidStarRate, "star_rate");
    return rate;
}

Reply listComments(Services& services, const Call& call)
{
    const std::int64_t package = call.pathId();
    const std::size_t page = pageParameter(call.request());
    const std::vector<Json> rows = services.comments.listed(package);
    return pageOfRows(rows.size(), page, [&rows](std::size_t i) { return rows[i]; });
}

Reply createComment(Services& services, const Call& call)
{
    const Json body = call.jsonObject();
    NewComment comment;
    comment.user = call.user();
    comment.body = requireText(body, "body");
    // The search finds nothing in an empty text as well as in a blank one, so this one test
    // refuses both.
    if (comment.body.find_first_not_of(" \t\r\n") == std::string::npos ||
        characterCount(comment.body) > maximumBodyLength)
        throw ApiError(badRequest, texts::commentBodyInvalid, "body");
    const auto package = body.find("quiz_package");
    // A missing key and a value that is no integer both leave packageId empty and share the error
    // below.
    const std::optional<std::int64_t> packageId = package == body.end() ? std::nullopt : asInteger(*package);
    if (!packageId)
        throw ApiError(badRequest, texts::fieldHasWrongKind("quiz_package"), "quiz_package");
    comment.package = *packageId;
    if (services.catalogue.package(comment.package) == nullptr)
        throw ApiError(badRequest, texts::unknownPackage, "quiz_package");
    comment.starRate = starRateOf(body);
    services.comments.add(std::move(comment));
    return ok(nullptr);
}

} // namespace

void registerCommentsApi(Router& router, Services& services)
{
    router.add(Method::get, "comments/list/(\\d+)", Access::signedIn,
               [&services](const Call& call) { return listComments(services, call); });
    router.add(Method::post, "comments/create/", Access::signedIn,
               [&services](const Call& call) { return createComment(services, call); });
}

} // namespace zendor::devserver
