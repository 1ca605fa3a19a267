/*
 * Reads, writes and removes one secret through QtKeychain, each as a coroutine that sets up its
 * job, awaits its end and turns the job's error into a CredentialAnswer. The job lives in the
 * coroutine's frame, so it stays alive until the answer has been taken from it.
 */
#include "core/storage/credential_vault.h"

#include <QCoro/QCoroSignal>

#include <qt6keychain/keychain.h>

namespace zendor {
namespace {

// Starts one keychain job; the task completes when it has ended. The job stays owned by the
// caller, whose frame awaits the task.
QCoro::Task<QKeychain::Job*> started(QKeychain::Job& job)
{
    // The job sits in the caller's frame, so QtKeychain must not delete it when it finishes.
    job.setAutoDelete(false);
    // Listening begins before start(), so a job that ends at once is still noticed.
    auto done = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    return done;
}

CredentialAnswer answerOf(const QKeychain::Job& job)
{
    CredentialAnswer answer;
    switch (job.error()) {
    case QKeychain::NoError:
        break;
    case QKeychain::EntryNotFound:
        answer.outcome = CredentialAnswer::Outcome::absent;
        break;
    default:
        answer.outcome = CredentialAnswer::Outcome::failed;
        answer.error = job.errorString();
        break;
    }
    return answer;
}

} // namespace

QCoro::Task<CredentialAnswer> readCredential(QString service, QString key)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key);
    co_await started(job);
    CredentialAnswer answer = answerOf(job);
    if (answer.outcome == CredentialAnswer::Outcome::done)
        answer.secret = job.textData();
    co_return answer;
}

QCoro::Task<CredentialAnswer> writeCredential(QString service, QString key, QString secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(key);
    job.setTextData(secret);
    co_await started(job);
    co_return answerOf(job);
}

QCoro::Task<CredentialAnswer> removeCredential(QString service, QString key)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(key);
    co_await started(job);
    co_return answerOf(job);
}

} // namespace zendor
