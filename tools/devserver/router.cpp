/*
 * Wraps each handler in a lambda registered with the HTTP server, so a request passes through
 * answer, authenticate where the route asks for it, the handler with its Call, and at last send.
 * Handlers return a Reply or throw; answer turns the standard exceptions and ApiErrors they throw
 * into a failure Reply, so both ways end in the same send. The lambdas hold the Router's address,
 * so it must stay in place while the server can still call them.
 */
#include "tools/devserver/router.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::internalError;
using status::unauthorized;

namespace {

std::optional<std::string> bearerToken(const httplib::Request& request)
{
    static const std::string scheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    // The size test also refuses a header that has the scheme and no token after it.
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    return header.substr(scheme.size());
}

void send(httplib::Response& response, const Reply& reply)
{
    response.status = reply.status;
    // Set here, the header covers a 401 returned by a handler as well as one from authenticate.
    if (reply.status == unauthorized)
        response.set_header("WWW-Authenticate", "Bearer");
    if (reply.raw)
        response.set_content(reply.raw->bytes, reply.raw->contentType);
    else
        response.set_content(reply.body.dump(), "application/json; charset=utf-8");
}

} // namespace

Call::Call(const httplib::Request& request, std::optional<UserId> user) : request_(request), user_(user)
{
}

Json Call::jsonObject() const
{
    if (!isJsonContentType(request_.get_header_value("Content-Type")))
        throw ApiError(status::unsupportedMediaType, texts::notJsonContent);
    return parseJsonObject(request_.body);
}

std::int64_t Call::pathId(std::size_t group) const
{
    const std::string digits = request_.matches[group].str();
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // An overflow sets `error`, and `end` short of the last character means trailing text, as in
    // 12x. A group that matched nothing gives empty text and the same 404.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw ApiError(status::notFound, texts::notFound);
    return id;
}

UserId Call::user() const
{
    // A signed-in route has a user by now, so this catches a handler registered with the wrong
    // access; answer logs it and sends a 500.
    if (!user_)
        throw std::logic_error("user() asked on an open route");
    return *user_;
}

Router::Router(httplib::Server& server, const TokenStore& tokens, Log& log)
    : server_(server), tokens_(tokens), log_(log)
{
}

void Router::add(Method method, const std::string& path, Access access, Handler handler)
{
    const std::string pattern = apiBasePath + path;
    auto route = [this, access, handler = std::move(handler)](const httplib::Request& request,
                                                              httplib::Response& response) {
        send(response, answer(request, access, handler));
    };
    switch (method) {
    case Method::get:
        server_.Get(pattern, std::move(route));
        break;
    case Method::post:
        server_.Post(pattern, std::move(route));
        break;
    case Method::put:
        server_.Put(pattern, std::move(route));
        break;
    case Method::del:
        server_.Delete(pattern, std::move(route));
        break;
    }
}

Reply Router::answer(const httplib::Request& request, Access access, const Handler& handler) const
{
    // A refusal keeps its own status and is not logged here. For other exceptions the text goes to
    // the log alone, and the client gets a fixed detail.
    try {
        std::optional<UserId> user;
        if (access == Access::signedIn)
            user = authenticate(request);
        return handler(Call(request, user));
    } catch (const ApiError& refused) {
        return failure(refused.status(), refused.detail(), refused.field());
    } catch (const std::exception& error) {
        log_.line(request.method + " " + request.path + " failed: " + error.what());
        return failure(internalError, texts::internalError);
    }
}

UserId Router::authenticate(const httplib::Request& request) const
{
    // A missing header, another scheme and a token without a user all end in the same 401.
    const auto token = bearerToken(request);
    const auto user = token ? tokens_.userOfAccess(*token) : std::nullopt;
    if (!user)
        throw ApiError(unauthorized, texts::signInRequired);
    return *user;
}

} // namespace zendor::devserver
