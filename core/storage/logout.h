#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace zendor {

class AccountStorage;
class AppPreferences;

// Renews the device's push token: deletes it, then asks for a new one.
class PushTokenRenewal {
public:
    virtual ~PushTokenRenewal() = default;
    virtual QCoro::Task<> deletePushToken() = 0;
};

// Opens the login page on the root navigator as its only page.
class LogoutNavigator {
public:
    virtual ~LogoutNavigator() = default;
    virtual void showLoginPageOnly() = 0;
};

struct LogoutCollaborators {
    std::shared_ptr<PushTokenRenewal> pushTokens;
    std::shared_ptr<LogoutNavigator> navigator;
};

// Filled in once by the push messaging and the application root.
void installLogoutCollaborators(LogoutCollaborators collaborators);
// Sets the navigator alone, keeping the installed push-token renewal.
void installLogoutNavigator(std::shared_ptr<LogoutNavigator> navigator);

// Signs the user out: ends the account's session (AccountSession), removes the sign-in keys,
// closes the account's folders, renews the push token and returns to the login page. The
// reading settings, the theme, the first-run flag and the unsent online answers survive.
void logout();
void logout(AppPreferences& preferences, const LogoutCollaborators& collaborators, AccountStorage* accounts = nullptr);

} // namespace zendor
