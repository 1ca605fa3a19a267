#include "core/storage/credential_vault.h"

#include "core/storage/credential_manager_win32.h"

namespace zendor {
namespace {

// One secret per service and key, named "<service>/<key>" (over numbered credentials when long).
std::wstring targetOf(const QString& service, const QString& key)
{
    return (service + QLatin1Char('/') + key).toStdWString();
}

CredentialAnswer answerOf(const win32::StoredCredential& stored)
{
    using Outcome = win32::StoredCredential::Outcome;
    CredentialAnswer answer;
    answer.secret = QString::fromStdString(stored.secret);
    answer.error = QString::fromStdString(stored.error);
    answer.outcome = stored.outcome == Outcome::done     ? CredentialAnswer::Outcome::done
                     : stored.outcome == Outcome::absent ? CredentialAnswer::Outcome::absent
                                                         : CredentialAnswer::Outcome::failed;
    return answer;
}

} // namespace

// The Credential Manager answers at once, so each task is complete when it is returned.
QCoro::Task<CredentialAnswer> readCredential(QString service, QString key)
{
    co_return answerOf(win32::readSecret(targetOf(service, key)));
}

QCoro::Task<CredentialAnswer> writeCredential(QString service, QString key, QString secret)
{
    co_return answerOf(win32::writeSecret(targetOf(service, key), secret.toStdString()));
}

QCoro::Task<CredentialAnswer> removeCredential(QString service, QString key)
{
    co_return answerOf(win32::deleteSecret(targetOf(service, key)));
}

} // namespace zendor
