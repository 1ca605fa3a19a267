#include "core/network/connectivity_service.h"

#include "core/base/app_settings.h"
#include "core/base/application_owned.h"
#include "core/base/guarded_zone.h"
#include "core/base/throw_trace.h"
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

// A lost connection shows within a few seconds even while the application sends nothing.
constexpr std::chrono::seconds kIdleRecheck{5};

} // namespace

ReachabilitySettings ReachabilitySettings::from(const AppSettings& settings)
{
    ReachabilitySettings result;
    result.reachabilityUrl = QUrl(settings.connectivity.reachabilitySite);
    result.trustedCaFile = settings.extraCaCertificatesFile;
    result.idleRecheck = kIdleRecheck;
    return result;
}

ConnectivityService::Subscription::Subscription(ConnectivityService* service, QMetaObject::Connection connection)
    : service_(service), connection_(std::move(connection))
{
    ++service->listenerCount_;
}

ConnectivityService::Subscription::Subscription(Subscription&& other) noexcept
    : service_(std::exchange(other.service_, nullptr)), connection_(std::exchange(other.connection_, {}))
{
}

ConnectivityService::Subscription::~Subscription()
{
    if (!service_)
        return;
    QObject::disconnect(connection_);
    --service_->listenerCount_;
}

ConnectivityService::ConnectivityService(ReachabilitySettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), manager_(new QNetworkAccessManager(this))
{
    trustedRoots_ = trustedRootsWith(settings_.trustedCaFile);
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    watchOperatingSystem();
    if (settings_.idleRecheck > std::chrono::milliseconds::zero()) {
        idleRecheck_ = new QTimer(this);
        idleRecheck_->setSingleShot(true);
        idleRecheck_->setInterval(settings_.idleRecheck);
        connect(idleRecheck_, &QTimer::timeout, this, [this] {
            if (listenerCount_ > 0)
                refreshConnectionStatus();
            else
                startIdleRecheck();
        });
        startIdleRecheck();
    }
}

void ConnectivityService::startIdleRecheck()
{
    if (idleRecheck_)
        idleRecheck_->start();
}

void ConnectivityService::watchOperatingSystem()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcConnectivity, "no network-state monitor on this system; changes are not announced");
        return;
    }
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            &ConnectivityService::connectivityChanged);
}

ConnectivityService::Subscription ConnectivityService::listen(std::function<void(ConnectionStatus)> listener)
{
    return Subscription(this, connect(this, &ConnectivityService::statusChanged, this, std::move(listener)));
}

void ConnectivityService::refreshConnectionStatus()
{
    if (isChecking_)
        return;
    isChecking_ = true;
    running_ = runCheck();
}

QCoro::Task<> ConnectivityService::runCheck()
{
    const QPointer<ConnectivityService> self(this);
    try {
        const bool online = co_await checkReachability();
        if (!self)
            co_return;
        isOnline_ = online;
        if (listenerCount_ > 0)
            emit statusChanged(ConnectionStatus{isOnline_});
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qCWarning(lcConnectivity).noquote()
            << QStringLiteral("reachability check failed: %1\n%2").arg(errorText(error), stackTraceOf(error));
    }
    if (!self)
        co_return;
    isChecking_ = false;
    startIdleRecheck();
    emit checkFinished();
}

QCoro::Task<bool> ConnectivityService::reachOnce()
{
    const QPointer<ConnectivityService> self(this);
    QNetworkRequest request(settings_.reachabilityUrl);
    trustRoots(request, trustedRoots_);
    QNetworkReply* reply = manager_->get(request);
    QTimer::singleShot(settings_.attemptTimeout, reply, [reply] { reply->abort(); });
    co_await ReplyFinished(reply);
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
