/*
 * Signs the user out in one pass that starts the slower work without waiting for it: the removal
 * of the keys and the renewal of the push token may still be running when logout returns. The
 * collaborators live in one process-wide slot, which the two install functions fill and the logout
 * without parameters hands to the full one.
 */
#include "core/storage/logout.h"

#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/storage/account_session.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"

#include <QtGlobal>

namespace zendor {
namespace {

LogoutCollaborators& installed()
{
    static LogoutCollaborators collaborators;
    return collaborators;
}

} // namespace

// Replaces both collaborators, so a navigator installed earlier is lost unless it is passed again.
void installLogoutCollaborators(LogoutCollaborators collaborators)
{
    installed() = std::move(collaborators);
}

void installLogoutNavigator(std::shared_ptr<LogoutNavigator> navigator)
{
    installed().navigator = std::move(navigator);
}

void logout()
{
    ServiceLocator& locator = ServiceLocator::instance();
    // The account storage is optional, so it is looked up only when registered; the preferences
    // have to be there.
    const std::shared_ptr<AccountStorage> accounts =
        locator.isRegistered<AccountStorage>() ? locator.get<AccountStorage>() : nullptr;
    logout(*locator.get<AppPreferences>(), installed(), accounts.get());
}

void logout(AppPreferences& preferences, const LogoutCollaborators& collaborators, AccountStorage* accounts)
{
    // First: whatever of the account is still running resumes into a session that has ended.
    AccountSession::end();
    if (accounts)
        accounts->signOut();
    namespace key = preference_keys;
    for (const QString& name :
         {key::refreshToken, key::accessToken, key::isLoggedIn, key::isNewUser, key::firebaseToken})
        startDetached(preferences.removeKey(name));
    for (const QString& name : key::accountKeys)
        startDetached(preferences.removeKey(name));

    if (collaborators.pushTokens)
        startDetached(collaborators.pushTokens->deletePushToken());
    else
        qWarning("Logout: no push messaging is installed, so the push token is not renewed");

    if (collaborators.navigator)
        collaborators.navigator->showLoginPageOnly();
    else
        qWarning("Logout: no navigator is installed, so the login page is not opened");
}

} // namespace zendor
