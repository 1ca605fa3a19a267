#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <httplib.h>

#include "tools/devserver/envelope.h"
#include "tools/devserver/json.h"
#include "tools/devserver/log.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

inline constexpr const char* apiBasePath = "/api/v1/";

enum class Method { get, post, put, del };

// Open routes ignore the Authorization header; signed-in routes need a live access token.
enum class Access { open, signedIn };

// One request as a handler sees it.
class Call {
public:
    Call(const httplib::Request& request, std::optional<UserId> user);

    const httplib::Request& request() const { return request_; }

    // The body as a JSON object sent as JSON: ApiError 415 for another content type, 400 for
    // another body.
    Json jsonObject() const;

    // The id the route's pattern captured as group `group`; ApiError 404 for one past 64 bits,
    // since no such row exists.
    std::int64_t pathId(std::size_t group = 1) const;

    // The signed-in user; only on signed-in routes.
    UserId user() const;

private:
    const httplib::Request& request_;
    std::optional<UserId> user_;
};

using Handler = std::function<Reply(const Call&)>;

// Registers handlers under the API base path and gives every one of them the same
// authentication, error envelope and failure logging.
class Router {
public:
    Router(httplib::Server& server, const TokenStore& tokens, Log& log);

    // `path` is relative to the base path and is a regular expression, so a later route can
    // capture an id, as in "user-purchases/quiz-package/detail/(\\d+)"; captures are in
    // `request().matches`.
    void add(Method method, const std::string& path, Access access, Handler handler);

private:
    Reply answer(const httplib::Request& request, Access access, const Handler& handler) const;
    UserId authenticate(const httplib::Request& request) const;

    httplib::Server& server_;
    const TokenStore& tokens_;
    Log& log_;
};

} // namespace zendor::devserver
