#include "tools/devserver/accounts.h"

#include <algorithm>
#include <utility>

#include "tools/devserver/random_text.h"

namespace zendor::devserver {

Accounts::Accounts(const std::vector<SeedUser>& users, std::optional<std::int64_t> signUpGiftPackage, Clock clock,
                   std::chrono::seconds codeLifetime)
    : clock_(std::move(clock)), codeLifetime_(codeLifetime), signUpGiftPackage_(signUpGiftPackage)
{
    for (const SeedUser& seeded : users) {
        users_.emplace(
            seeded.id,
            User{seeded.id, seeded.phone, {seeded.purchasedPackages.begin(), seeded.purchasedPackages.end()}, {}});
        userByPhone_.emplace(seeded.phone, seeded.id);
        nextUserId_ = std::max(nextUserId_, seeded.id + 1);
    }
}

std::string Accounts::issueCode(const std::string& phone)
{
    std::string code = randomDigits(codeLength);
    const std::lock_guard lock(mutex_);
    codes_.insert_or_assign(phone, PendingCode{code, clock_() + codeLifetime_, 0});
    return code;
}

CodeCheck Accounts::redeemCode(const std::string& phone, const std::string& code)
{
    const std::lock_guard lock(mutex_);
    const auto pending = codes_.find(phone);
    if (pending == codes_.end())
        return CodeCheck::notRequested;
    if (clock_() >= pending->second.expiresAt) {
        codes_.erase(pending);
        return CodeCheck::expired;
    }
    // Kept after its last attempt, so every later try is told to ask for a new code.
    if (pending->second.wrongAttempts >= codeAttempts)
        return CodeCheck::attemptsUsed;
    if (pending->second.code != code)
        return ++pending->second.wrongAttempts >= codeAttempts ? CodeCheck::attemptsUsed : CodeCheck::wrong;
    codes_.erase(pending);
    return CodeCheck::accepted;
}

SignIn Accounts::signIn(const std::string& phone, const std::optional<std::string>& pushToken)
{
    const std::lock_guard lock(mutex_);
    SignIn result;
    if (const auto known = userByPhone_.find(phone); known != userByPhone_.end()) {
        result.user = known->second;
    } else {
        User user{nextUserId_++, phone, {}, {}};
        if (signUpGiftPackage_) {
            user.packages.insert(*signUpGiftPackage_);
            result.grantedPackage = signUpGiftPackage_;
        }
        result.user = user.id;
        result.created = true;
        userByPhone_.emplace(phone, user.id);
        users_.emplace(user.id, std::move(user));
    }
    if (pushToken && !pushToken->empty())
        users_.at(result.user).push = PushRegistration{{}, *pushToken};
    return result;
}

void Accounts::registerPush(UserId user, PushRegistration registration)
{
    const std::lock_guard lock(mutex_);
    users_.at(user).push = std::move(registration);
}

std::optional<PushRegistration> Accounts::pushRegistration(UserId user) const
{
    const std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    return found == users_.end() ? std::nullopt : found->second.push;
}

bool Accounts::owns(UserId user, std::int64_t packageId) const
{
    const std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    return found != users_.end() && found->second.packages.contains(packageId);
}

std::vector<std::int64_t> Accounts::ownedPackages(UserId user) const
{
    const std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found == users_.end())
        return {};
    return {found->second.packages.begin(), found->second.packages.end()};
}

std::optional<std::string> Accounts::phone(UserId user) const
{
    const std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found == users_.end())
        return std::nullopt;
    return found->second.phone;
}

void Accounts::grantPackage(UserId user, std::int64_t packageId)
{
    const std::lock_guard lock(mutex_);
    const auto found = users_.find(user);
    if (found != users_.end())
        found->second.packages.insert(packageId);
}

} // namespace zendor::devserver
