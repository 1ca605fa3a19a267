/*
 * Mirrors a service's secrets in memory and passes changes on to the credential vault through
 * coroutines. open reads the keys one after another; each read is a race between the vault's
 * answer and a timer, settled by a flag both share. set and remove change the mirror first and
 * count a pending job, which finishPendingJobs waits for when the application quits. The store may
 * be destroyed during a wait, so coroutines that use its members afterwards hold a QPointer and
 * check it first.
 */
#include "core/storage/secret_store.h"

#include "core/base/detached_task.h"
#include "core/storage/credential_vault.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <utility>

namespace zendor {

SecretStore::SecretStore(QString service) : service_(std::move(service))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { finishPendingJobs(quitDrainLimit); });
}

QCoro::Task<std::unique_ptr<SecretStore>> SecretStore::open(QString service, QStringList keys,
                                                            std::chrono::milliseconds readTimeout)
{
    std::unique_ptr<SecretStore> store(new SecretStore(std::move(service)));
    co_await store->readAll(std::move(keys), readTimeout);
    co_return store;
}

QCoro::Task<bool> SecretStore::readAgain(QStringList keys, std::chrono::milliseconds readTimeout)
{
    const QPointer<SecretStore> guard(this);
    // fallBackToMemory may have cleared this; while it is false, readAll would stop after the
    // first key.
    persistent_ = true;
    co_await readAll(std::move(keys), readTimeout);
    co_return guard&& readsAnswered_;
}

QCoro::Task<> SecretStore::readAll(QStringList keys, std::chrono::milliseconds readTimeout)
{
    const QPointer<SecretStore> guard(this);
    readsAnswered_ = true;
    for (const QString& key : keys) {
        // A store that let one read hang would let the next hang too: the rest find nothing.
        const bool answered = co_await read(key, readTimeout);
        if (!guard)
            co_return;
        // A failed answer counts as answered but clears persistent_, which ends the loop too. With
        // keys a, b, c and no answer for b, c is not read and readsAnswered_ ends false.
        if (!answered || !persistent_) {
            readsAnswered_ = false;
            co_return;
        }
    }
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
        // Counted before the write starts, since a vault that answers at once ends the job within
        // the next line.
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
    const CredentialAnswer answer = co_await removeCredential(service_, key);
    if (!guard)
        co_return;
    // Absent is no failure here, as the key is gone either way; the mirror has dropped it even if
    // the vault refused.
    if (answer.outcome == CredentialAnswer::Outcome::failed)
        qWarning("Credential store: removing \"%s\" failed: %s", qPrintable(key), qPrintable(answer.error));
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
    // The read goes on until the store answers, so a late answer still finds its frame;
    // whichever of the answer and the deadline comes first decides the read.
    const auto decided = std::make_shared<bool>(false);
    // exchange sets the flag and returns its old value, so only the first of timer and answer sees
    // false and goes on.
    QTimer::singleShot(timeout, this, [this, key, decided] {
        if (std::exchange(*decided, true))
            return;
        emit readDecided(key, false);
    });
    // Listening starts before the read, which may be answered within startDetached. It takes the
    // next readDecided whatever its key, so reads must run one at a time, as readAll does.
    auto ended = qCoro(this, &SecretStore::readDecided);
    startDetached(answerRead(this, key, decided));
    const auto [endedKey, answered] = co_await std::move(ended);
    if (!answered)
        qWarning("Credential store: reading \"%s\" gave no answer within %lld ms; nothing is taken from it",
                 qPrintable(endedKey), static_cast<long long>(timeout.count()));
    co_return answered;
}

QCoro::Task<> SecretStore::answerRead(QPointer<SecretStore> store, QString key, std::shared_ptr<bool> decided)
{
    const CredentialAnswer answer = co_await readCredential(store->service_, key);
    // An answer after the deadline is dropped whole: no value is stored and no signal sent.
    if (!store || std::exchange(*decided, true))
        co_return;
    // Taken before the signal, which resumes the waiting read: readAll then finds persistent_ up
    // to date.
    store->takeAnswer(key, answer);
    emit store->readDecided(key, true);
}

void SecretStore::takeAnswer(const QString& key, const CredentialAnswer& answer)
{
    switch (answer.outcome) {
    case CredentialAnswer::Outcome::done:
        values_.insert(key, answer.secret);
        break;
    case CredentialAnswer::Outcome::absent:
        break;
    case CredentialAnswer::Outcome::failed:
        fallBackToMemory(answer.error);
        break;
    }
}

QCoro::Task<> SecretStore::write(QString key, QString value)
{
    const QPointer<SecretStore> guard(this);
    const CredentialAnswer answer = co_await writeCredential(service_, key, value);
    if (!guard)
        co_return;
    if (answer.outcome != CredentialAnswer::Outcome::done) {
        // persistent_ stays true, so later writes are still tried, but isPersistent is false from
        // now on.
        writeRefused_ = true;
        qWarning("Credential store: \"%s\" could not be stored (%s); it is kept for this run only", qPrintable(key),
                 qPrintable(answer.error));
    }
    jobEnded();
}

void SecretStore::fallBackToMemory(const QString& reason)
{
    persistent_ = false;
    qWarning("No credential store is available (%s): sign-in tokens are kept for this run only", qPrintable(reason));
}

} // namespace zendor

#include "moc_secret_store.cpp"
