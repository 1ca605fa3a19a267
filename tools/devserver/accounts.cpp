/*
 * Keeps accounts, pending one-time codes and push registrations in memory behind one mutex. A
 * sign-in runs issueCode, then redeemCode, then signIn, which yields the user id the other methods
 * take. signIn checks no code itself, so its caller must have had one accepted first. The mutex is
 * not recursive: each public method locks it, so none of them may call another.
 */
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
        // Keeps new ids clear of the seeded ones: after users 3 and 7 the next account gets 8.
        nextUserId_ = std::max(nextUserId_, seeded.id + 1);
    }
}

namespace {

// The requests of the window still open at `now`, the older ones dropped.
std::vector<std::chrono::steady_clock::time_point>&
recent(std::unordered_map<std::string, std::vector<std::chrono::steady_clock::time_point>>& requests,
       const std::string& key, std::chrono::steady_clock::time_point now)
{
    // Creates an empty list for a key seen for the first time. The caller appends through the
    // returned reference, so it has to hold the lock throughout.
    std::vector<std::chrono::steady_clock::time_point>& times = requests[key];
    std::erase_if(times, [now](auto at) { return now - at >= Accounts::codeRequestWindow; });
    return times;
}

} // namespace

IssuedCode Accounts::issueCode(const std::string& phone, const std::string& client)
{
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    // Both lists are trimmed before either limit is tested. A refused request is recorded in
    // neither, so asking again while blocked does not lengthen the wait.
    auto& byNumber = recent(codeRequestsByNumber_, phone, now);
    auto& byClient = recent(codeRequestsByClient_, client, now);
    if (byNumber.size() >= codeRequestsPerNumber)
        return {{}, CodeRefusal::numberLimit};
    if (byClient.size() >= codeRequestsPerClient)
        return {{}, CodeRefusal::clientLimit};
    byNumber.push_back(now);
    byClient.push_back(now);
    std::string code = randomDigits(codeLength);
    // Replaces a pending code for the number and starts the count of wrong attempts at 0 again.
    // The code is copied here because the original is moved into the answer below.
    codes_.insert_or_assign(phone, PendingCode{code, now + codeLifetime_, 0});
    return {std::move(code), CodeRefusal::none};
}

CodeCheck Accounts::redeemCode(const std::string& phone, const std::string& code)
{
    const std::lock_guard lock(mutex_);
    const auto pending = codes_.find(phone);
    if (pending == codes_.end())
        return CodeCheck::notRequested;
    // Expiry is tested before the attempts, so a code that is both used up and out of date reports
    // expired and is removed.
    if (clock_() >= pending->second.expiresAt) {
        codes_.erase(pending);
        return CodeCheck::expired;
    }
    // Kept after its last attempt, so every later try is told to ask for a new code.
    if (pending->second.wrongAttempts >= codeAttempts)
        return CodeCheck::attemptsUsed;
    // The count rises before it is compared: wrong codes one to four answer wrong, the fifth
    // answers attemptsUsed. After that even the right code is refused by the check above.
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
        // Has to come before the next line, which moves the user away.
        userByPhone_.emplace(phone, user.id);
        users_.emplace(user.id, std::move(user));
    }
    // A token sent at sign-in replaces the earlier registration and leaves its device id empty,
    // until registerPush supplies one. Without a token the old registration stays.
    if (pushToken && !pushToken->empty())
        users_.at(result.user).push = PushRegistration{{}, *pushToken};
    return result;
}

void Accounts::registerPush(UserId user, PushRegistration registration)
{
    const std::lock_guard lock(mutex_);
    // Throws std::out_of_range for an unknown id, unlike the lookups below, which answer with
    // nothing or false.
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
    // The set holds each id once and in order, so the list comes out ascending without duplicates.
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
    // An unknown user is ignored silently, and granting a package twice changes nothing.
    if (found != users_.end())
        found->second.packages.insert(packageId);
}

} // namespace zendor::devserver
