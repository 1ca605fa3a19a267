/*
 * Keeps an online flag by fetching one web page and tells listeners the outcome. A check goes from
 * refreshConnectionStatus through runCheck to checkReachability and reachOnce; when it ends,
 * scheduleRecheck plans the next on a single one-shot timer. The listener count decides whether
 * that timer may be set. After each wait the coroutines ask a QPointer whether the service still
 * exists before they touch its members.
 */
#include "core/network/connectivity_service.h"

#include "core/base/app_settings.h"
#include "core/base/application_owned.h"
#include "core/base/guarded_zone.h"
#include "core/base/throw_trace.h"
#include "core/base/widget_clock.h"
#include "core/network/trusted_roots.h"
#include "core/utils/awaiters.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcConnectivity, "zendor.connectivity")

namespace zendor {
namespace {

} // namespace

ReachabilitySettings ReachabilitySettings::from(const AppSettings& settings)
{
    ReachabilitySettings result;
    result.reachabilityUrl = QUrl(settings.connectivity.reachabilitySite);
    result.trustedCaFile = settings.extraCaCertificatesFile;
    return result;
}

ConnectivityService::Subscription::Subscription(ConnectivityService* service, QMetaObject::Connection connection)
    : service_(service), connection_(std::move(connection))
{
    ++service->listenerCount_;
}

// The source is left with a null service, so its destructor doesn't lower the listener count a
// second time.
ConnectivityService::Subscription::Subscription(Subscription&& other) noexcept
    : service_(std::exchange(other.service_, nullptr)), connection_(std::exchange(other.connection_, {}))
{
}

ConnectivityService::Subscription::~Subscription()
{
    // Null after a move, or when the service was destroyed first; either way there is nothing to
    // undo.
    if (!service_)
        return;
    QObject::disconnect(connection_);
    service_->listenerLeft();
}

ConnectivityService::ConnectivityService(ReachabilitySettings settings, QObject* parent)
    : ConnectivityService(std::move(settings), WidgetClock::system(), parent)
{
}

ConnectivityService::ConnectivityService(ReachabilitySettings settings, WidgetClock& clock, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      clock_(clock),
      manager_(new QNetworkAccessManager(this)),
      offlineDelay_(settings_.offlineRecheck)
{
    trustedRoots_ = trustedRootsWith(settings_.trustedCaFile);
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ConnectivityService::~ConnectivityService() = default;

void ConnectivityService::listenerLeft()
{
    // The last listener to leave takes the pending check along.
    if (--listenerCount_ == 0)
        nextCheck_.reset();
}

void ConnectivityService::checkIn(std::chrono::milliseconds delay)
{
    const std::chrono::milliseconds due = clock_.now() + std::max(delay, std::chrono::milliseconds(0));
    // An active timer due no later is kept. With one due in 3 s, a request for 5 s changes
    // nothing, while one for 1 s replaces it.
    if (nextCheck_ && nextCheck_->isActive() && nextCheckDue_ <= due)
        return;
    nextCheckDue_ = due;
    nextCheck_ = clock_.startOneShot(due - clock_.now(), [this] { refreshConnectionStatus(); });
}

void ConnectivityService::scheduleRecheck()
{
    if (listenerCount_ == 0 || isChecking_)
        return;
    std::chrono::milliseconds interval = settings_.onlineRecheck;
    if (!isOnline_) {
        interval = offlineDelay_;
        // With the default settings the delays run 5, 10, 20, 40 and then 60 s. The inner maximum
        // keeps the cap from dropping below the first delay when the online re-check is zero.
        offlineDelay_ = std::min(2 * offlineDelay_, std::max(settings_.onlineRecheck, settings_.offlineRecheck));
    }
    if (interval <= std::chrono::milliseconds::zero())
        return;
    // Counted from the end of the last check: with a 60 s interval and a check that ended 50 s
    // ago, 10 s remain. An overdue check gives a negative delay, which checkIn raises to zero.
    checkIn(lastCheckEnded_ ? *lastCheckEnded_ + interval - clock_.now() : interval);
}

void ConnectivityService::gateAnswered(bool connected)
{
    if (connected == isOnline_ || isChecking_)
        return;
    // Before any check has ended, the spacing counts as already served, so the first differing
    // answer starts a check at once.
    const std::chrono::milliseconds sinceLast =
        lastCheckEnded_ ? clock_.now() - *lastCheckEnded_ : settings_.failureSpacing;
    if (sinceLast >= settings_.failureSpacing)
        refreshConnectionStatus();
    else if (listenerCount_ > 0)
        checkIn(settings_.failureSpacing - sinceLast);
}

void ConnectivityService::watchOperatingSystem()
{
    if (watchingOperatingSystem_)
        return;
    // Set before loading, so a system without a monitor is asked only once.
    watchingOperatingSystem_ = true;
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcConnectivity, "no network-state monitor on this system; changes are not announced");
        return;
    }
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            &ConnectivityService::connectivityChanged);
}

ConnectivityService::Subscription ConnectivityService::listen(std::function<void(ConnectionStatus)> listener)
{
    // The system's monitor is loaded only once someone is there to hear what it tells.
    watchOperatingSystem();
    Subscription subscription(this, connect(this, &ConnectivityService::statusChanged, this, std::move(listener)));
    // The Subscription's constructor has already raised the count, so 1 means this is the first
    // listener.
    if (listenerCount_ == 1)
        scheduleRecheck();
    return subscription;
}

void ConnectivityService::refreshConnectionStatus()
{
    if (isChecking_)
        return;
    isChecking_ = true;
    // This check takes the place of the pending one; runCheck plans the next when it ends.
    nextCheck_.reset();
    running_ = runCheck();
}

QCoro::Task<> ConnectivityService::runCheck()
{
    const QPointer<ConnectivityService> self(this);
    try {
        const bool online = co_await checkReachability();
        if (!self)
            co_return;
        // Tested before isOnline_ is overwritten, so it still holds the previous result: the
        // back-off restarts on success and also when a connection has just been lost.
        if (online || isOnline_)
            offlineDelay_ = settings_.offlineRecheck;
        isOnline_ = online;
        // Sent after each completed check, even when the flag has not changed.
        if (listenerCount_ > 0)
            emit statusChanged(ConnectionStatus{isOnline_});
    } catch (...) {
        // The flag keeps its former value, and control goes on to the common ending below; without
        // that, isChecking_ would stay set and block later checks.
        const std::exception_ptr error = std::current_exception();
        qCWarning(lcConnectivity).noquote()
            << QStringLiteral("reachability check failed: %1\n%2").arg(errorText(error), stackTraceOf(error));
    }
    if (!self)
        co_return;
    // Both fields must be updated before scheduleRecheck, which does nothing while a check runs
    // and counts from the stored end time.
    isChecking_ = false;
    lastCheckEnded_ = clock_.now();
    scheduleRecheck();
    emit checkFinished();
}

QCoro::Task<bool> ConnectivityService::reachOnce()
{
    const QPointer<ConnectivityService> self(this);
    QNetworkRequest request(settings_.reachabilityUrl);
    trustRoots(request, trustedRoots_);
    QNetworkReply* reply = manager_->get(request);
    // Tied to the reply, so the timer cannot fire on a deleted one. The abort finishes the reply
    // with an error, which ends the wait below and counts as unreachable.
    QTimer::singleShot(settings_.attemptTimeout, reply, [reply] { reply->abort(); });
    co_await ReplyFinished(reply);
    // The reply belongs to the manager, and that to the service, so it must not be touched once
    // the service is gone.
    if (!self)
        co_return false;
    const bool reachable = reply->error() == QNetworkReply::NoError &&
                           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    reply->deleteLater();
    co_return reachable;
}

QCoro::Task<bool> ConnectivityService::checkReachability(int attempts)
{
    const QPointer<ConnectivityService> self(this);
    // The first success ends the loop; a count of zero or less answers false without sending a
    // request.
    for (int left = attempts; left >= 1; --left) {
        const bool reachable = co_await reachOnce();
        if (!self)
            co_return false;
        if (reachable)
            co_return true;
    }
    co_return false;
}

ConnectivityService& ConnectivityService::instance()
{
    return ApplicationOwned<ConnectivityService>::get(
        [] { return std::make_unique<ConnectivityService>(ReachabilitySettings::from(AppSettings::installed())); });
}

} // namespace zendor

#include "moc_connectivity_service.cpp"
