/*
 * Keeps the stored push token in step with the platform's and has it reported when needed. start
 * launches two independent checks, one that stores a first token and one that repeats a failed
 * report, and subscribes to refreshes in between. Stored state lives in the preferences, which are
 * looked up at each use, while reporting is left to the onTokenRefresh callback.
 */
#include "core/firebase/push_token_follower.h"

#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/firebase/firebase_log.h"
#include "core/firebase/messaging_facility.h"
#include "core/storage/app_preferences.h"

#include <QLoggingCategory>
#include <QPointer>

namespace zendor {
namespace {

PushTokenFollowerOptions withLocatorLookups(PushTokenFollowerOptions options)
{
    if (!options.preferences)
        options.preferences = [] { return ServiceLocator::instance().get<AppPreferences>(); };
    return options;
}

} // namespace

PushTokenFollower::PushTokenFollower(PushTokenFollowerOptions options, QObject* parent)
    : QObject(parent), options_(withLocatorLookups(std::move(options)))
{
}

void PushTokenFollower::start()
{
    // A repeated start would connect the refresh signal twice and report each new token twice.
    if (started_)
        return;
    started_ = true;
    startDetached(receiveCurrentToken());
    connect(options_.messaging.get(), &MessagingFacility::tokenRefreshed, this, &PushTokenFollower::onRefreshedToken);
    startDetached(resendAfterFailedReport());
}

QCoro::Task<> PushTokenFollower::receiveCurrentToken()
{
    const QPointer<PushTokenFollower> self(this);
    // The shared copy keeps the messaging object alive while getToken is pending, even if this
    // follower is destroyed meanwhile.
    const std::shared_ptr<MessagingFacility> messaging = options_.messaging;
    const std::optional<QString> token = co_await messaging->getToken();
    if (self)
        onReceivedToken(token);
}

void PushTokenFollower::onReceivedToken(const std::optional<QString>& token)
{
    qCInfo(lcPush, "FCM Token: ");
    if (!token)
        return;
    const std::shared_ptr<AppPreferences> preferences = options_.preferences();
    // Only an empty slot is filled. A token already stored is left alone here, even if the
    // platform now returns a different one; replacing it is the job of onRefreshedToken.
    if (!preferences->firebaseToken())
        preferences->setFirebaseToken(*token);
}

void PushTokenFollower::onRefreshedToken(const QString& token)
{
    const std::shared_ptr<AppPreferences> preferences = options_.preferences();
    // During the first run a refreshed token is neither stored nor reported.
    if (preferences->firstTimeInApp())
        return;
    preferences->setFirebaseToken(token);
    qCInfo(lcPush, "FCM onTokenRefresh: ");
    if (options_.onTokenRefresh)
        options_.onTokenRefresh(token);
}

QCoro::Task<> PushTokenFollower::resendAfterFailedReport()
{
    const QPointer<PushTokenFollower> self(this);
    // The flag is read before the platform is asked, so a normal start without an earlier failure
    // requests no token here.
    if (!options_.preferences()->firebaseTokenSendError())
        co_return;
    const std::shared_ptr<MessagingFacility> messaging = options_.messaging;
    const std::optional<QString> token = co_await messaging->getToken();
    if (!self)
        co_return;
    if (!token) {
        qCInfo(lcPush, "the last push token report failed, but there is no token to send again");
        co_return;
    }
    // The flag is not cleared here: PushTokenService::sendPushToken rewrites it after each report.
    if (options_.onTokenRefresh)
        options_.onTokenRefresh(*token);
}

} // namespace zendor

#include "moc_push_token_follower.cpp"
