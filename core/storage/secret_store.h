#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace zendor {

struct CredentialAnswer;

// Secrets (the sign-in tokens) in the operating system's credential store
// (credential_vault.h): Secret Service on Linux, Credential Manager on Windows.
// Values are read once when the store opens and mirrored in memory; changes
// apply to the mirror at once and reach the credential store in order.
// Without a usable credential store the values live for this run only and
// are never written anywhere else. Values are never logged.
//
// A read that does not finish within its time-out (a locked keyring waiting
// for a prompt) finds nothing, so start-up goes on, but it is told apart from
// an answer "absent" (readsAnswered), and may be tried again. Writes and removals
// still under way when the application quits are finished first, for a
// bounded time, so no sign-in or sign-out is half stored.
class SecretStore : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds quitDrainLimit{5000};

    // Reads `keys` under `service`; never fails, falls back to memory only.
    static constexpr std::chrono::milliseconds defaultReadTimeout{5000};
    static QCoro::Task<std::unique_ptr<SecretStore>> open(QString service, QStringList keys,
                                                          std::chrono::milliseconds readTimeout = defaultReadTimeout);

    // Whether what is set outlives this run: a store to write to, and no write it refused.
    bool isPersistent() const { return persistent_ && !writeRefused_; }
    // Whether every read of the last opening (or readAgain) was answered, "absent" included:
    // false when the store gave no answer in time or could not be reached.
    bool readsAnswered() const { return readsAnswered_; }
    // Reads `keys` again, with the store given another chance; true when every read was answered.
    QCoro::Task<bool> readAgain(QStringList keys, std::chrono::milliseconds readTimeout = defaultReadTimeout);
    const QString& service() const { return service_; }

    bool contains(const QString& key) const { return values_.contains(key); }
    std::optional<QString> value(const QString& key) const;

    // Starts the write without waiting for it.
    void set(const QString& key, const QString& value);
    // Completes once the credential store no longer holds the key.
    QCoro::Task<> remove(QString key);

    int pendingJobs() const { return pendingJobs_; }
    // Runs the event loop until every started write and removal has ended or
    // `limit` has passed; true when none is left. Called when the application quits.
    bool finishPendingJobs(std::chrono::milliseconds limit);

signals:
    void pendingJobsFinished();
    // A read of `key` ended: with its answer, or with none in time.
    void readDecided(const QString& key, bool answered);

private:
    explicit SecretStore(QString service);

    void jobStarted() { ++pendingJobs_; }
    void jobEnded();

    // False when the read did not end within `timeout`.
    QCoro::Task<bool> read(QString key, std::chrono::milliseconds timeout);
    // Awaits the credential store's answer to a read, which may come after the read gave up.
    static QCoro::Task<> answerRead(QPointer<SecretStore> store, QString key, std::shared_ptr<bool> decided);
    void takeAnswer(const QString& key, const CredentialAnswer& answer);
    QCoro::Task<> write(QString key, QString value);
    void fallBackToMemory(const QString& reason);
    QCoro::Task<> readAll(QStringList keys, std::chrono::milliseconds readTimeout);

    QString service_;
    QHash<QString, QString> values_;
    bool persistent_ = true;
    bool writeRefused_ = false;
    bool readsAnswered_ = true;
    int pendingJobs_ = 0;
};

} // namespace zendor
