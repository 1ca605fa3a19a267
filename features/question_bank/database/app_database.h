#pragma once

#include "core/storage/account_session.h"
#include "core/storage/set_aside_files.h"
#include "features/question_bank/database/database_worker.h"
#include "features/question_bank/database/sqlite_connection.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QFutureInterface>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace zendor::question_bank {

// What a call gives its awaiter when the database closed before the call resumed: the
// awaiter's next statement would reach a database that is gone.
class DatabaseClosed : public std::runtime_error {
public:
    DatabaseClosed() : std::runtime_error("the question database closed before the call resumed") {}
};

// What the user is told when the question database was set aside as unreadable.
inline const QString kDownloadedPackagesTitle = QStringLiteral("بسته‌های دانلودشده");
inline const QString kDownloadedPackagesSetAsideMessage = QStringLiteral(
    "فایل بسته‌های دانلودشده آسیب دیده بود و کنار گذاشته شد. "
    "لطفاً بسته‌هایتان را دوباره دانلود کنید.");

// The question database: "db.sqlite" in its folder, schema version 2 (1 lacked the search copy,
// question_search), one file per account.
// The connection is opened on the first statement, on the database's own worker thread,
// and stays open until a statement names another folder (another account signed in). A file
// SQLite cannot read as a database is renamed "db.sqlite.broken-<UTC time>" beside it (never
// deleted), reported to the user as the downloaded packages lost, and a fresh one serves the
// call that found it.
// Calls return tasks that resume on the calling thread; an exception thrown on the worker
// is rethrown there, and one that resumes after the database has closed, or after the
// account it was issued for has logged out, throws DatabaseClosed. A call whose account has
// logged out before its turn on the worker does not reach the file at all.
class AppDatabase {
public:
    static constexpr int schemaVersion = 2;
    static constexpr auto fileName = "db.sqlite";
    // Asked on the calling thread at each call; empty while no folder can be had.
    using Folder = std::function<QString()>;

    explicit AppDatabase(QString documentsFolder = defaultDocumentsFolder());
    // A file found unreadable is reported to `setAside` (logged only without one).
    explicit AppDatabase(Folder folder, std::shared_ptr<SetAsideFiles> setAside = {});
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    static QString defaultDocumentsFolder();
    // A task that has nothing to do.
    static QCoro::Task<void> nothing();
    // The file the next call reaches; empty while its folder is unknown.
    QString filePath() const;

    // Runs `job(connection)` on the worker, in issue order.
    template <typename Job>
    auto run(Job job) -> QCoro::Task<std::invoke_result_t<Job&, SqliteConnection&>>;

    // Same, inside one transaction (or joining the caller's running one on the worker).
    template <typename Job>
    auto transaction(Job job) -> QCoro::Task<std::invoke_result_t<Job&, SqliteConnection&>>;

private:
    // Worker thread only: the connection to the file in `folder`, opened (or reopened) as needed.
    SqliteConnection& openedConnection(const QString& folder);

    const Folder folder_;
    const std::shared_ptr<SetAsideFiles> setAside_;
    // False from the destructor on; read on the calling thread when a call resumes.
    const std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
    // Worker thread only.
    std::unique_ptr<SqliteConnection> connection_;
    QString connectionFolder_;
    DatabaseWorker worker_; // declared last: joined before the connection goes
};

namespace detail {
// What the failure of a job on the worker gives its awaiter: a full disk as
// StorageFullException, which tells the user what to do; anything else as it was thrown.
// Called inside a catch block.
std::exception_ptr jobFailure();

// Whether a call may hand its result back: the database is open and the account it was
// issued for is still signed in.
class CallScope {
public:
    explicit CallScope(std::shared_ptr<const bool> open);
    // On the calling thread, when the call resumes.
    void check() const;
    // On the worker, before the job reaches the file.
    static void checkSession(AccountSession::Stamp session);
    AccountSession::Stamp session() const { return session_; }

private:
    std::shared_ptr<const bool> open_;
    AccountSession::Stamp session_;
};

template <typename Result>
QCoro::Task<Result> awaitFuture(QFuture<Result> future, CallScope scope)
{
    if constexpr (std::is_void_v<Result>) {
        co_await future;
        scope.check();
    } else {
        // Awaited as a void future, then moved out: the typed future's await would copy the
        // result (a package's rows, megabytes) while the future still holds it.
        QFuture<void> finished(future);
        co_await finished;
        scope.check();
        co_return future.takeResult();
    }
}
} // namespace detail

// Not a coroutine itself: the job moves straight onto the worker, never into a coroutine frame.
template <typename Job>
auto AppDatabase::run(Job job) -> QCoro::Task<std::invoke_result_t<Job&, SqliteConnection&>>
{
    using Result = std::invoke_result_t<Job&, SqliteConnection&>;
    QFutureInterface<Result> promise;
    promise.reportStarted();
    QFuture<Result> future = promise.future();
    detail::CallScope scope(open_);
    worker_.post([this, promise, folder = folder_(), session = scope.session(), job = std::move(job)]() mutable {
        try {
            detail::CallScope::checkSession(session);
            if constexpr (std::is_void_v<Result>)
                job(openedConnection(folder));
            else
                promise.reportResult(job(openedConnection(folder)));
        } catch (...) {
            promise.reportException(detail::jobFailure());
        }
        promise.reportFinished();
    });
    return detail::awaitFuture(std::move(future), std::move(scope));
}

template <typename Job>
auto AppDatabase::transaction(Job job) -> QCoro::Task<std::invoke_result_t<Job&, SqliteConnection&>>
{
    return run([job = std::move(job)](SqliteConnection& connection) mutable {
        return connection.transaction([&] { return job(connection); });
    });
}

} // namespace zendor::question_bank
