#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/devserver/clock.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

enum class CodeCheck {
    accepted,
    wrong,
    expired,
    notRequested,
    attemptsUsed, // wrong too often: the code is spent and a new one must be asked for
};

// Why a code was not issued: a real server limits them, each one an SMS and five guesses.
enum class CodeRefusal {
    none,
    numberLimit, // this number asked for codeRequestsPerNumber within codeRequestWindow
    clientLimit, // this client asked for codeRequestsPerClient within codeRequestWindow
};

struct IssuedCode {
    std::string code; // empty when refused
    CodeRefusal refusal = CodeRefusal::none;
};

struct SignIn {
    UserId user = 0;
    bool created = false;
    std::optional<std::int64_t> grantedPackage; // only for a new account
};

struct PushRegistration {
    std::string deviceId;
    std::string pushToken;
};

// Users, their one-time codes and push registrations. Every operation is atomic, since
// the server answers on several threads.
class Accounts {
public:
    static constexpr std::size_t codeLength = 6;
    // Wrong codes a number may send before its code stops working.
    static constexpr int codeAttempts = 5;
    // Codes asked for within one window: five guesses each, so a number gets at most 25 guesses
    // in ten minutes, and one client cannot send SMS to number after number.
    static constexpr std::chrono::minutes codeRequestWindow{10};
    static constexpr std::size_t codeRequestsPerNumber = 5;
    static constexpr std::size_t codeRequestsPerClient = 30;

    Accounts(const std::vector<SeedUser>& users, std::optional<std::int64_t> signUpGiftPackage, Clock clock,
             std::chrono::seconds codeLifetime = std::chrono::minutes(10));

    // A fresh code for the number, asked for by `client` (its address); an earlier one stops
    // working. Refused, issuing nothing, past the number's or the client's limit.
    IssuedCode issueCode(const std::string& phone, const std::string& client);

    // An accepted code is spent; a wrong one may be tried again until it expires or the number
    // sent `codeAttempts` wrong ones.
    CodeCheck redeemCode(const std::string& phone, const std::string& code);

    // Finds or creates the account. A new account gets the seeded sign-up package.
    SignIn signIn(const std::string& phone, const std::optional<std::string>& pushToken);

    void registerPush(UserId user, PushRegistration registration);

    std::optional<PushRegistration> pushRegistration(UserId user) const;
    bool owns(UserId user, std::int64_t packageId) const;
    // The user's packages by id, purchases made since start included.
    std::vector<std::int64_t> ownedPackages(UserId user) const;
    // The signed-in user's number; none for an unknown user.
    std::optional<std::string> phone(UserId user) const;
    // A bought package: its detail download works from now on.
    void grantPackage(UserId user, std::int64_t packageId);

private:
    struct User {
        UserId id = 0;
        std::string phone;
        std::set<std::int64_t> packages;
        std::optional<PushRegistration> push;
    };
    struct PendingCode {
        std::string code;
        std::chrono::steady_clock::time_point expiresAt;
        int wrongAttempts = 0;
    };

    const Clock clock_;
    const std::chrono::seconds codeLifetime_;
    const std::optional<std::int64_t> signUpGiftPackage_;
    mutable std::mutex mutex_;
    std::unordered_map<UserId, User> users_;
    std::unordered_map<std::string, UserId> userByPhone_;
    std::unordered_map<std::string, PendingCode> codes_;
    // When each number and each client asked for its codes, within the window.
    std::unordered_map<std::string, std::vector<std::chrono::steady_clock::time_point>> codeRequestsByNumber_;
    std::unordered_map<std::string, std::vector<std::chrono::steady_clock::time_point>> codeRequestsByClient_;
    UserId nextUserId_ = 1;
};

} // namespace zendor::devserver
