#pragma once

#include "core/storage/account_session.h"
#include "features/profile/api/data/profile_model.h"

#include <QObject>

#include <optional>

namespace zendor {
class AppPreferences;
} // namespace zendor

namespace zendor::profile {

inline const QString kUserDetailsKey = QStringLiteral("userDetails");

// The stored copy of the profile; none when nothing (or nothing readable) is stored.
std::optional<ProfileModel> getUserDetails(AppPreferences& preferences);
// Stores it for the account of `session` (nothing once it has logged out: false), then tells the
// readers (StoredProfileNotifier).
bool saveUserDetails(AppPreferences& preferences, const ProfileModel& profile, AccountSession::Stamp session);

// Tells whoever shows the stored profile that saveUserDetails wrote it again (the start-up
// refresh, a save), so what is on screen reads it anew: a reader shown before the answer came
// does not keep the copy it read then.
class StoredProfileNotifier : public QObject {
    Q_OBJECT
public:
    // The process's one; none before the application object exists.
    static StoredProfileNotifier* instance();

signals:
    void stored();
};

// Calls onStored, in context, each time the stored profile is written; nothing without an
// application object.
template <class Functor>
void onStoredProfile(QObject* context, Functor onStored)
{
    if (StoredProfileNotifier* notifier = StoredProfileNotifier::instance())
        QObject::connect(notifier, &StoredProfileNotifier::stored, context, std::move(onStored));
}

} // namespace zendor::profile
