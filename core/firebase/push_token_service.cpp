/*
 * Sends the push token to the backend and remembers whether that worked. sendPushToken puts the
 * token in a PUT request through ApiClient and writes the result to the preferences, where
 * PushTokenFollower looks at its next start. Failures of the request are logged and come back as
 * false instead of an exception.
 */
#include "core/firebase/push_token_service.h"

#include "core/base/detached_task.h"
#include "core/base/guarded_zone.h"
#include "core/base/service_locator.h"
#include "core/firebase/firebase_log.h"
#include "core/network/api_client.h"
#include "core/storage/app_preferences.h"

#include <QLoggingCategory>

namespace zendor {
namespace {

PushTokenServiceOptions withLocatorLookups(PushTokenServiceOptions options)
{
    if (!options.apiClient)
        options.apiClient = [] { return ServiceLocator::instance().get<ApiClient>(); };
    if (!options.preferences)
        options.preferences = [] { return ServiceLocator::instance().get<AppPreferences>(); };
    if (!options.deviceId)
        options.deviceId = [] { return QString(); };
    return options;
}

bool isAcceptedStatus(int status)
{
    return status == 200 || status == 201 || status == 202;
}

// Takes the token by value so that the coroutine's frame owns the text after the caller's
// reference has ended, and drops the bool result that nobody waits for.
QCoro::Task<> reportPushToken(QString token)
{
    co_await PushTokenService::instance().sendPushToken(std::move(token));
}

} // namespace

PushTokenService::PushTokenService(PushTokenServiceOptions options) : options_(withLocatorLookups(std::move(options)))
{
}

PushTokenService& PushTokenService::instance()
{
    static PushTokenService service;
    return service;
}

QCoro::Task<bool> PushTokenService::sendPushToken(QString token)
{
    // Fetched outside the try block: without preferences the result could not be recorded, so a
    // failure here goes to the caller.
    const std::shared_ptr<AppPreferences> preferences = options_.preferences();
    bool accepted = false;
    try {
        // Looked up inside the try block, so a missing client counts as a failed report like a
        // network error does.
        const std::shared_ptr<ApiClient> client = options_.apiClient();
        RequestOptions request;
        request.data = Json{{"device_id", options_.deviceId().toStdString()}, {"fcm_token", token.toStdString()}};
        const QString tokenPath = QString::fromLatin1(path);
        const ApiResponse response = co_await client->sendRequestForResponse(tokenPath, RequestType::put, request);
        accepted = isAcceptedStatus(response.statusCode);
    } catch (...) {
        qCWarning(lcPush).noquote() << QStringLiteral("push token report failed: ") +
                                           errorText(std::current_exception());
    }
    // Written after success as well as failure, so that an accepted token clears the mark left by
    // an earlier failed report.
    preferences->setFirebaseTokenSendError(!accepted);
    co_return accepted;
}

void reportPushTokenWithoutWaiting(const QString& token)
{
    startDetached(reportPushToken(token));
}

} // namespace zendor
