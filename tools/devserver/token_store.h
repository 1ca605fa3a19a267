#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tools/devserver/clock.h"

namespace zendor::devserver {

using UserId = std::int64_t;

struct TokenPair {
    std::string access;
    std::string refresh;
};

struct TokenLifetimes {
    std::chrono::seconds access{std::chrono::hours(1)};
    std::chrono::seconds refresh{std::chrono::hours(24 * 30)};
};

// Random opaque tokens with an expiry. A refresh token is spent when it is used; the
// access token issued with it stays valid until it expires, as with signed tokens.
class TokenStore {
public:
    TokenStore(TokenLifetimes lifetimes, Clock clock);

    TokenPair issue(UserId user);

    // The user of a live access token; none when unknown or expired.
    std::optional<UserId> userOfAccess(std::string_view access) const;

    // A new pair for a live refresh token, which is spent; none when unknown or expired.
    std::optional<TokenPair> rotate(std::string_view refresh);

private:
    struct Grant {
        UserId user;
        std::chrono::steady_clock::time_point expiresAt;
    };
    using GrantMap = std::unordered_map<std::string, Grant>;

    TokenPair issueLocked(UserId user, std::chrono::steady_clock::time_point now);
    void dropExpiredLocked(std::chrono::steady_clock::time_point now);
    static bool isLive(const Grant& grant, std::chrono::steady_clock::time_point now);

    const TokenLifetimes lifetimes_;
    const Clock clock_;
    mutable std::mutex mutex_;
    GrantMap access_;
    GrantMap refresh_;
};

} // namespace zendor::devserver
