/*
 * Hands each read and write of a token on to the shared preferences and keeps no copy, so the
 * caller gets what the preferences answer at that moment. The session stamp alone comes from
 * elsewhere, from AccountSession.
 */
#include "core/storage/preferences_token_store.h"

#include "core/storage/account_session.h"
#include "core/storage/app_preferences.h"

namespace zendor {

PreferencesTokenStore::PreferencesTokenStore(std::shared_ptr<AppPreferences> preferences)
    : preferences_(std::move(preferences))
{
}

std::optional<QString> PreferencesTokenStore::accessToken() const
{
    return preferences_->accessToken();
}
std::optional<QString> PreferencesTokenStore::refreshToken() const
{
    return preferences_->refreshToken();
}
void PreferencesTokenStore::setAccessToken(const QString& token)
{
    preferences_->setAccessToken(token);
}
void PreferencesTokenStore::setRefreshToken(const QString& token)
{
    preferences_->setRefreshToken(token);
}
quint64 PreferencesTokenStore::session() const
{
    return AccountSession::current();
}

} // namespace zendor
