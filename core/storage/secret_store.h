#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace zendor {

// Secrets (the sign-in tokens) in the operating system's credential store
// through QtKeychain: Secret Service on Linux, Credential Manager on Windows.
// Values are read once when the store opens and mirrored in memory; changes
// apply to the mirror at once and reach the credential store in order.
// Without a usable credential store the values live for this run only and
// are never written anywhere else. Values are never logged.
//
// Writes and removals still under way when the application quits are
// finished first, for a bounded time, so no sign-in or sign-out is half stored.
class SecretStore : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds quitDrainLimit{5000};

    // Reads `keys` under `service`; never fails, falls back to memory only.
    static QCoro::Task<std::unique_ptr<SecretStore>> open(QString service, QStringList keys);

    bool isPersistent() const { return persistent_; }
    const QString& service() const { return service_; }

    bool contains(const QString& key) const { return values_.contains(key); }
    std::optional<QString> value(const QString& key) const;

    // Starts the write without waiting for it.
    void set(const QString& key, const QString& value);
    // Completes once the credential store no longer holds the key.
    QCoro::Task<> remove(const QString& key);

    int pendingJobs() const { return pendingJobs_; }
    // Runs the event loop until every started write and removal has ended or
    // `limit` has passed; true when none is left. Called when the application quits.
    bool finishPendingJobs(std::chrono::milliseconds limit);

signals:
    void pendingJobsFinished();

private:
    explicit SecretStore(QString service);

    void jobStarted() { ++pendingJobs_; }
    void jobEnded();

    QCoro::Task<> read(const QString& key);
    QCoro::Task<> write(QString key, QString value);
    void fallBackToMemory(const QString& reason);

    QString service_;
    QHash<QString, QString> values_;
    bool persistent_ = true;
    int pendingJobs_ = 0;
};

} // namespace zendor
