#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace zendor {

// One answer of the operating system's credential store.
struct CredentialAnswer {
    enum class Outcome { done, absent, failed };
    Outcome outcome = Outcome::done;
    QString secret; // what a read found
    QString error; // why it failed
};

// The operating system's credential store, one secret per service and key: the Secret Service
// through QtKeychain (credential_vault_posix.cpp) or the Windows Credential Manager
// (credential_vault_win32.cpp). Each task completes once the store has answered; none throws.
QCoro::Task<CredentialAnswer> readCredential(QString service, QString key);
QCoro::Task<CredentialAnswer> writeCredential(QString service, QString key, QString secret);
QCoro::Task<CredentialAnswer> removeCredential(QString service, QString key);

} // namespace zendor
