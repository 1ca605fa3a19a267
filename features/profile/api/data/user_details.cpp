/*
 * Keeps the profile as JSON text in the preferences under one key, and signals after each
 * successful write so that readers can fetch it again.
 */
#include "features/profile/api/data/user_details.h"

#include "core/base/application_owned.h"
#include "core/storage/app_preferences.h"
#include "features/profile/profile_log.h"

namespace zendor::profile {

std::optional<ProfileModel> getUserDetails(AppPreferences& preferences)
{
    const std::optional<QString> stored = preferences.getString(kUserDetailsKey);
    if (!stored)
        return std::nullopt;
    try {
        return ProfileModel::fromJson(json::parse(stored->toStdString()));
    } catch (const std::exception& error) {
        // Unreadable text is logged and then treated like a missing profile; the stored value is
        // left in place.
        qCWarning(lcProfile) << "The stored profile cannot be read:" << error.what();
        return std::nullopt;
    }
}

bool saveUserDetails(AppPreferences& preferences, const ProfileModel& profile, AccountSession::Stamp session)
{
    // The signal follows the write, so a slot that reads at once finds the new profile; a refused
    // write emits nothing.
    if (!preferences.setForAccount(session, kUserDetailsKey, QString::fromStdString(profile.toJson().dump())))
        return false;
    if (StoredProfileNotifier* notifier = StoredProfileNotifier::instance())
        emit notifier->stored();
    return true;
}

StoredProfileNotifier* StoredProfileNotifier::instance()
{
    if (!QCoreApplication::instance())
        return nullptr;
    return &ApplicationOwned<StoredProfileNotifier>::get([] { return std::make_unique<StoredProfileNotifier>(); });
}

} // namespace zendor::profile

#include "moc_user_details.cpp"
