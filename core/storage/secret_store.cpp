#include "core/storage/secret_store.h"

#include "core/app/detached_task.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace zendor {
namespace {

// Starts one keychain job; the task completes when it has ended. The job stays owned by the
// caller, whose frame awaits the task.
QCoro::Task<QKeychain::Job*> started(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    auto done = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    return done;
}

} // namespace

SecretStore::SecretStore(QString service) : service_(std::move(service))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { finishPendingJobs(quitDrainLimit); });
}

QCoro::Task<std::unique_ptr<SecretStore>> SecretStore::open(QString service, QStringList keys,
                                                            std::chrono::milliseconds readTimeout)
{
    std::unique_ptr<SecretStore> store(new SecretStore(std::move(service)));
    for (const QString& key : keys) {
        if (!store->persistent_)
            break;
        // A store that let one read hang would let the next hang too: the rest count as absent.
        const bool answered = co_await store->read(key, readTimeout);
        if (!answered)
            break;
    }
    co_return store;
}

std::optional<QString> SecretStore::value(const QString& key) const
{
    const auto found = values_.constFind(key);
    if (found == values_.constEnd())
        return std::nullopt;
    return *found;
}

void SecretStore::set(const QString& key, const QString& value)
{
    values_.insert(key, value);
    if (persistent_) {
        jobStarted();
        startDetached(write(key, value));
    }
}

QCoro::Task<> SecretStore::remove(QString key)
{
    values_.remove(key);
    if (!persistent_)
        co_return;
    const QPointer<SecretStore> guard(this);
    jobStarted();
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    co_await started(job);
    if (!guard)
        co_return;
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        qWarning("Credential store: removing \"%s\" failed: %s", qPrintable(key), qPrintable(job.errorString()));
    jobEnded();
}

bool SecretStore::finishPendingJobs(std::chrono::milliseconds limit)
{
    if (pendingJobs_ == 0)
        return true;
    QEventLoop loop;
    connect(this, &SecretStore::pendingJobsFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    if (pendingJobs_ > 0)
        qWarning("Credential store: %d change(s) did not finish within %lld ms and may be lost", pendingJobs_,
                 static_cast<long long>(limit.count()));
    return pendingJobs_ == 0;
}

void SecretStore::jobEnded()
{
    if (--pendingJobs_ == 0)
        emit pendingJobsFinished();
}

QCoro::Task<bool> SecretStore::read(QString key, std::chrono::milliseconds timeout)
{
    // The job lives on until it ends, so a late answer still finds it; whichever of its end
    // and the deadline comes first decides the read.
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(false);
    job->setKey(key);
    // Its own receiver, so the job goes also when the store went first.
    connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    const auto decided = std::make_shared<bool>(false);
    connect(job, &QKeychain::Job::finished, this, [this, key, job, decided] {
        if (std::exchange(*decided, true))
            return;
        takeAnswer(key, *job);
        emit readDecided(key, true);
    });
    QTimer::singleShot(timeout, this, [this, key, decided] {
        if (std::exchange(*decided, true))
            return;
        emit readDecided(key, false);
    });
    auto ended = qCoro(this, &SecretStore::readDecided);
    job->start();
    const auto [endedKey, answered] = co_await std::move(ended);
    if (!answered)
        qWarning("Credential store: reading \"%s\" gave no answer within %lld ms; it counts as absent",
                 qPrintable(endedKey), static_cast<long long>(timeout.count()));
    co_return answered;
}

void SecretStore::takeAnswer(const QString& key, const QKeychain::ReadPasswordJob& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        values_.insert(key, job.textData());
        break;
    case QKeychain::EntryNotFound:
        break;
    default:
        fallBackToMemory(job.errorString());
        break;
    }
}

QCoro::Task<> SecretStore::write(QString key, QString value)
{
    const QPointer<SecretStore> guard(this);
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(value);
    co_await started(job);
    if (!guard)
        co_return;
    if (job.error() != QKeychain::NoError)
        qWarning("Credential store: \"%s\" could not be stored (%s); it is kept for this run only", qPrintable(key),
                 qPrintable(job.errorString()));
    jobEnded();
}

void SecretStore::fallBackToMemory(const QString& reason)
{
    persistent_ = false;
    qWarning("No credential store is available (%s): sign-in tokens are kept for this run only", qPrintable(reason));
}

} // namespace zendor

#include "moc_secret_store.cpp"
