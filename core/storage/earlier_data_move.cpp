/*
 * Moves the question bank's database and the accounts' folder to their new places, then corrects
 * the file paths stored inside the databases that moved. moveEarlierData decides what waits to be
 * moved and makes the target folders; moveDatabase and moveFolder do the two moves, independently
 * of each other. The databases that may have arrived are collected in a list, and rewritePaths
 * goes through them last, since it opens them at their new place. Failed moves are logged, not
 * reported to the caller.
 */
#include "core/storage/earlier_data_move.h"

#include "core/base/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace zendor {
namespace {

const QString kDatabaseName = QStringLiteral("db.sqlite");

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Database openDatabase(const QString& file, int flags)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that handle must be closed
    // too, so it is owned before the result is looked at.
    Database database(raw);
    return opened == SQLITE_OK ? std::move(database) : nullptr;
}

// Ours: a database with the question bank's package table, which no other program's has.
bool isOurDatabase(const QString& file)
{
    const Database database = openDatabase(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    // Opening alone proves little, as SQLite reads the file only when a statement needs it; a file
    // that is no database fails at the prepare.
    if (!database ||
        sqlite3_prepare_v2(database.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'test_package'",
                           -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// Makes an SQL identifier of a name, since table and column names cannot be bound as parameters; a
// quote inside is doubled, so a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    return u'"' + escaped.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Collects one result column as texts, in row order; a query that cannot be prepared gives an
// empty list.
QStringList column(sqlite3* database, const QString& sql, int index)
{
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(statement) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
    sqlite3_finalize(statement);
    return values;
}

// Runs one statement that returns no rows; the two texts are bound only when the statement has two
// parameters, so BEGIN and COMMIT pass through without them.
bool execute(sqlite3* database, const QString& sql, const QString& from = {}, const QString& to = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // SQLITE_STATIC makes SQLite use these bytes without copying them, so both arrays must outlive
    // the statement.
    const QByteArray fromText = from.toUtf8();
    const QByteArray toText = to.toUtf8();
    if (sqlite3_bind_parameter_count(statement) == 2) {
        sqlite3_bind_text(statement, 1, fromText.constData(), int(fromText.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, toText.constData(), int(toText.size()), SQLITE_STATIC);
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

// Every text that names a file under `from` names it under `to`, in every table and column,
// in one transaction: the database holds no other schema's knowledge here.
void rewritePaths(const QString& file, const QString& from, const QString& to)
{
    const Database database = openDatabase(file, SQLITE_OPEN_READWRITE);
    if (!database || !execute(database.get(), QStringLiteral("BEGIN IMMEDIATE"))) {
        qWarning("Earlier data: the moved database %s cannot be opened to follow its pictures", qUtf8Printable(file));
        return;
    }
    bool rewritten = true;
    const QStringList tables =
        column(database.get(),
               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"), 0);
    for (const QString& table : tables) {
        // Index 1 of a table_info row is the column's name.
        for (const QString& name :
             column(database.get(), QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), 1)) {
            // After the first failure no further update runs, and the whole transaction is rolled
            // back. In the SQL, ?1 appears twice but counts as one parameter, so execute sees two
            // and binds them.
            rewritten =
                rewritten && execute(database.get(),
                                     QStringLiteral("UPDATE %1 SET %2 = replace(%2, ?1, ?2) WHERE instr(%2, ?1) > 0")
                                         .arg(quoted(table), quoted(name)),
                                     from, to);
        }
    }
    if (!execute(database.get(), rewritten ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")) || !rewritten)
        qWarning("Earlier data: the pictures named in %s still point at %s", qUtf8Printable(file),
                 qUtf8Printable(from));
}

// A rename where it can be, else a copy kept only when whole (another volume).
bool moveFolder(const QString& from, const QString& to)
{
    if (QDir().rename(from, to))
        return true;
    // The copy is built beside the target, so the last rename need not cross volumes and the
    // target appears complete or not at all. A staging folder left by an interrupted run is
    // removed first.
    const QString staging = to + QStringLiteral(".moving");
    QDir(staging).removeRecursively();
    bool copied = preparePrivateFolder(staging);
    QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (copied && entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString target = QDir(staging).filePath(QDir(from).relativeFilePath(entry.filePath()));
        copied = entry.isDir() ? preparePrivateFolder(target) : QFile::copy(entry.filePath(), target);
    }
    if (!copied || !QDir().rename(staging, to)) {
        QDir(staging).removeRecursively();
        return false;
    }
    // The source is deleted only after the copy has its final name; if that fails, the move still
    // counts as done.
    if (!QDir(from).removeRecursively())
        qWarning("Earlier data: the copied folder %s could not be removed", qUtf8Printable(from));
    return true;
}

// The database's journals first and the file itself last; when one cannot move, those moved go
// back, so the file never meets a journal of its own in one place and lacks it in the other.
bool moveDatabase(const QString& fromFolder, const QString& toFolder)
{
    const QDir from(fromFolder);
    const QDir to(toFolder);
    QStringList names =
        from.entryList({kDatabaseName + QStringLiteral("-*"), kDatabaseName + QStringLiteral(".broken-*")},
                       QDir::Files | QDir::Hidden);
    names << kDatabaseName;
    QStringList moved;
    for (const QString& name : names) {
        // When db.sqlite-wal cannot move, a db.sqlite-shm moved before it goes back, and db.sqlite
        // itself has not been touched.
        if (QFile::exists(to.filePath(name)) || !QFile::rename(from.filePath(name), to.filePath(name))) {
            qWarning("Earlier data: %s cannot move; the question bank stays in %s", qUtf8Printable(name),
                     qUtf8Printable(fromFolder));
            for (const QString& back : moved)
                QFile::rename(to.filePath(back), from.filePath(back));
            return false;
        }
        moved << name;
    }
    return true;
}

} // namespace

void moveEarlierData(const AccountStorage::Folders& earlier, const AccountStorage::Folders& now)
{
    const QString earlierDatabase = QDir(earlier.documents).filePath(kDatabaseName);
    const bool databaseWaits = !QFile::exists(QDir(now.documents).filePath(kDatabaseName)) &&
                               QFileInfo(earlierDatabase).isFile() && isOurDatabase(earlierDatabase);
    const bool accountsWait = QFileInfo(earlier.accounts).isDir() && !QFileInfo::exists(now.accounts);
    if (!databaseWaits && !accountsWait)
        return;
    // Only the parent of the accounts' folder is made: moveFolder renames onto the folder's own
    // name, and an existing one would count as already moved.
    if (!preparePrivateFolder(now.documents) || !preparePrivateFolder(QFileInfo(now.accounts).absolutePath())) {
        qWarning("Earlier data: %s cannot be made; the data stays where it was", qUtf8Printable(now.documents));
        return;
    }
    QStringList moved;
    if (databaseWaits && moveDatabase(earlier.documents, now.documents))
        moved << QDir(now.documents).filePath(kDatabaseName);
    if (accountsWait) {
        if (moveFolder(earlier.accounts, now.accounts)) {
            for (const QString& account : QDir(now.accounts).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                moved << QDir(QDir(now.accounts).filePath(account)).filePath(kDatabaseName);
        } else {
            qWarning("Earlier data: %s stays where it was", qUtf8Printable(earlier.accounts));
        }
    }
    for (const QString& database : moved) {
        // The closing slash keeps a neighbour out: with the accounts in /d/acc, the text
        // /d/acc/1/p.png is rewritten but /d/acc2/p.png is not.
        if (QFile::exists(database))
            rewritePaths(database, earlier.accounts + u'/', now.accounts + u'/');
    }
    // The folder the earlier version made around the accounts, when nothing else is left in it.
    QDir().rmdir(QFileInfo(earlier.accounts).absolutePath());
    qInfo("Earlier data: moved to %s", qUtf8Printable(now.documents));
}

} // namespace zendor
