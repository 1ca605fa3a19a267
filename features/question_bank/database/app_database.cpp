#include "features/question_bank/database/app_database.h"

#include "core/base/private_files.h"
#include "core/network/app_exception.h"
#include "core/storage/account_session.h"
#include "core/storage/account_storage.h"
#include "features/question_bank/api/database/category_row.h"
#include "features/question_bank/api/database/package_row.h"
#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/database/database_exception.h"
#include "features/question_bank/database/database_log.h"
#include "features/question_bank/database/question_search_index.h"
#include "features/question_bank/database/table_mapping.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace zendor::question_bank {

namespace {

void createTables(SqliteConnection& connection)
{
    connection.execute(createTableStatement<TestCategoryTable>());
    connection.execute(createTableStatement<TestPackageTable>());
    connection.execute(createTableStatement<TestItemTable>());
    createQuestionSearchTable(connection);
}

// The question bank reads by package. An index changes no stored meaning, so it is made when
// missing rather than by a new schema version, which an older build would refuse. Opening
// must not need to write: on a read-only or full disk the bank stays readable without it,
// only slower, and the next open tries again.
void createPackageIndex(SqliteConnection& connection, const QString& path)
{
    if (connection.hasIndex("test_item_by_package"))
        return;
    if (connection.isReadOnly()) {
        qCWarning(lcDatabase).noquote() << "The question database" << path
                                        << "is read-only; it is read without its package index";
        return;
    }
    try {
        connection.execute("CREATE INDEX IF NOT EXISTS test_item_by_package ON test_item (quiz_package)");
    } catch (const DatabaseException& error) {
        qCWarning(lcDatabase).noquote() << "The package index of" << path
                                        << "could not be made; questions are read without it:" << error.what();
    }
}

void writeSchemaVersion(SqliteConnection& connection)
{
    connection.execute("PRAGMA user_version = " + std::to_string(AppDatabase::schemaVersion));
}

// Brings the file to the current schema. Creation and the version stamp are one
// transaction, so an interrupted first open leaves no half-made schema behind.
void migrate(SqliteConnection& connection, const QString& path)
{
    const qint64 stored = connection.integerPragma("user_version");
    if (stored > AppDatabase::schemaVersion) {
        // Stamping a newer file back to our version would hide its changes from
        // the version that wrote it; leave the file untouched instead.
        qCWarning(lcDatabase).noquote() << "Refusing to open" << path << "written with schema version" << stored
                                        << "; this build knows version" << AppDatabase::schemaVersion;
        throw DatabaseException("The question database was written by a newer version of the application "
                                "(schema version " +
                                std::to_string(stored) + "); this version reads version " +
                                std::to_string(AppDatabase::schemaVersion) + ".");
    }
    if (stored != AppDatabase::schemaVersion) {
        // An upgrade keeps every existing table as it is but creates the missing ones, so a
        // file stamped with our version always has our tables: a stored version below ours
        // (a negative one included) says nothing about which tables the file holds. The search
        // copy is made from whatever questions it holds.
        if (stored != 0)
            connection.execute("PRAGMA foreign_keys = OFF");
        connection.transaction([&] {
            createTables(connection);
            rebuildQuestionSearch(connection);
            writeSchemaVersion(connection);
        });
    }
    createPackageIndex(connection, path);
    connection.execute("PRAGMA foreign_keys = ON");
    if (connection.integerPragma("foreign_keys") != 1)
        throw DatabaseException("SQLite refused to switch foreign keys on");
}

} // namespace

namespace detail {

std::exception_ptr jobFailure()
{
    try {
        throw;
    } catch (const DatabaseException& error) {
        if (!error.meansFullDisk())
            return std::current_exception();
        qCWarning(lcDatabase) << "The question database met a full disk:" << error.what();
        return std::make_exception_ptr(StorageFullException());
    } catch (...) {
        return std::current_exception();
    }
}

CallScope::CallScope(std::shared_ptr<const bool> open) : open_(std::move(open)), session_(AccountSession::current())
{
}

void CallScope::check() const
{
    if (!*open_)
        throw DatabaseClosed();
    checkSession(session_);
}

void CallScope::checkSession(AccountSession::Stamp session)
{
    if (!AccountSession::isCurrent(session))
        throw DatabaseClosed();
}

} // namespace detail

AppDatabase::AppDatabase(QString documentsFolder) : folder_([documentsFolder] { return documentsFolder; })
{
}

AppDatabase::AppDatabase(Folder folder, std::shared_ptr<SetAsideFiles> setAside)
    : folder_(std::move(folder)), setAside_(std::move(setAside))
{
}

AppDatabase::~AppDatabase()
{
    *open_ = false;
}

QCoro::Task<void> AppDatabase::nothing()
{
    co_return;
}

QString AppDatabase::defaultDocumentsFolder()
{
    return AccountStorage::defaultFolders().documents;
}

namespace {

QString databaseFile(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(AppDatabase::fileName)));
}

std::unique_ptr<SqliteConnection> openMigratedDatabase(const QString& path)
{
    auto connection = std::make_unique<SqliteConnection>(path);
    // Questions, edits and favourites are the account's own: the file is its owner's alone.
    QFile::setPermissions(path, ownerOnlyFile);
    migrate(*connection, path);
    return connection;
}

// SQLite's own words for a file that holds no database it can read.
bool isUnreadableDatabaseFile(const DatabaseException& error)
{
    const int primary = error.code() & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Renames the unreadable file, with its journals, to "<name>.broken-<time>" beside it, and
// logs the new name: whatever was in it may still be recovered by hand, so it is never
// deleted. A rename that fails leaves the file where it was and rethrows the first failure.
void setUnreadableDatabaseAside(const QString& path, const DatabaseException& cause)
{
    const QString suffix =
        QStringLiteral(".broken-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString keptAs = path + suffix;
    if (!QFile::rename(path, keptAs)) {
        qCCritical(lcDatabase).noquote() << "Cannot set the unreadable database" << path << "aside as" << keptAs;
        throw cause;
    }
    for (const char* journal : {"-journal", "-wal", "-shm"}) {
        const QString companion = path + QLatin1String(journal);
        if (QFile::exists(companion) && !QFile::rename(companion, companion + suffix))
            qCWarning(lcDatabase).noquote() << "Cannot set" << companion << "aside; it stays as it is";
    }
    qCWarning(lcDatabase).noquote() << "The question database" << path << "was unreadable (" << cause.what()
                                    << "); kept as" << keptAs << "and an empty one started";
}

} // namespace

QString AppDatabase::filePath() const
{
    return databaseFile(folder_());
}

SqliteConnection& AppDatabase::openedConnection(const QString& folder)
{
    if (connection_ && connectionFolder_ == folder)
        return *connection_;
    connection_.reset(); // another account's file closes before this one opens
    const QString path = databaseFile(folder);
    if (path.isEmpty())
        throw DatabaseException("No account is signed in, or its folder is unknown; the question database is closed.");
    if (!preparePrivateFolder(folder))
        throw DatabaseException("Cannot create the question database's folder " + folder.toStdString());
    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = openMigratedDatabase(path);
    } catch (const DatabaseException& error) {
        if (!isUnreadableDatabaseFile(error))
            throw;
        setUnreadableDatabaseAside(path, error);
        if (setAside_)
            setAside_->report({kDownloadedPackagesTitle, kDownloadedPackagesSetAsideMessage});
        connection = openMigratedDatabase(path);
    }
    connection_ = std::move(connection); // only a fully migrated connection is kept; a failure retries next time
    connectionFolder_ = folder;
    return *connection_;
}

} // namespace zendor::question_bank
