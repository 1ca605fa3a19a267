#include "core/storage/secret_store.h"

#include "core/app/detached_task.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace zendor {
namespace {

// Runs one keychain job to its end; the job stays owned by the caller.
QCoro::Task<> finished(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    auto done = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(done);
}

} // namespace

SecretStore::SecretStore(QString service) : service_(std::move(service))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { finishPendingJobs(quitDrainLimit); });
}

QCoro::Task<std::unique_ptr<SecretStore>> SecretStore::open(QString service, QStringList keys)
{
    std::unique_ptr<SecretStore> store(new SecretStore(std::move(service)));
    for (const QString& key : keys) {
        if (!store->persistent_)
            break;
        co_await store->read(key);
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

QCoro::Task<> SecretStore::remove(const QString& key)
{
    values_.remove(key);
    if (!persistent_)
        co_return;
    const QPointer<SecretStore> guard(this);
    jobStarted();
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    co_await finished(job);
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

QCoro::Task<> SecretStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    co_await finished(job);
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
    co_await finished(job);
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
