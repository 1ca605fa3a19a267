/*
 * Issues pairs of random tokens and maps each back to its user until it expires. Access and
 * refresh tokens live in separate maps, so one kind is not accepted as the other. The public
 * methods take the mutex and read the clock; the methods ending in Locked expect the mutex to be
 * held already.
 */
#include "tools/devserver/token_store.h"

#include <utility>

#include "tools/devserver/random_text.h"

namespace zendor::devserver {
namespace {

constexpr std::size_t tokenBytes = 32;

void dropExpired(auto& grants, auto isExpired)
{
    std::erase_if(grants, [&](const auto& entry) { return isExpired(entry.second); });
}

} // namespace

TokenStore::TokenStore(TokenLifetimes lifetimes, Clock clock) : lifetimes_(lifetimes), clock_(std::move(clock))
{
}

TokenPair TokenStore::issue(UserId user)
{
    const std::lock_guard lock(mutex_);
    return issueLocked(user, clock_());
}

std::optional<UserId> TokenStore::userOfAccess(std::string_view access) const
{
    const std::lock_guard lock(mutex_);
    const auto found = access_.find(std::string(access));
    if (found == access_.end() || !isLive(found->second, clock_()))
        return std::nullopt;
    return found->second.user;
}

std::optional<TokenPair> TokenStore::rotate(std::string_view refresh)
{
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    const auto found = refresh_.find(std::string(refresh));
    if (found == refresh_.end() || !isLive(found->second, now))
        return std::nullopt;
    // Copied before the erase, which ends the entry's life. Lookup, erase and issue share one
    // lock, so of two simultaneous uses of a refresh token only one succeeds.
    const UserId user = found->second.user;
    refresh_.erase(found);
    return issueLocked(user, now);
}

TokenPair TokenStore::issueLocked(UserId user, std::chrono::steady_clock::time_point now)
{
    // Expired entries are removed only here; a lookup just ignores them.
    dropExpiredLocked(now);
    TokenPair pair{randomHexText(tokenBytes), randomHexText(tokenBytes)};
    access_.insert_or_assign(pair.access, Grant{user, now + lifetimes_.access});
    refresh_.insert_or_assign(pair.refresh, Grant{user, now + lifetimes_.refresh});
    return pair;
}

void TokenStore::dropExpiredLocked(std::chrono::steady_clock::time_point now)
{
    const auto isExpired = [now](const Grant& grant) { return !isLive(grant, now); };
    dropExpired(access_, isExpired);
    dropExpired(refresh_, isExpired);
}

// A lifetime of zero gives tokens that are expired at once, which tests use to force a 401.
bool TokenStore::isLive(const Grant& grant, std::chrono::steady_clock::time_point now)
{
    return now < grant.expiresAt;
}

} // namespace zendor::devserver
