/*
 * Drives the question bank's SQLite storage against real files: creating the schema, upgrading
 * older files, refusing newer ones, setting unreadable ones aside, running jobs on a worker thread
 * and switching accounts. The database opens its file only at the first statement, so a test that
 * needs a prepared file writes it beforehand, or closes the database, changes the file through a
 * connection of its own and reopens. Statements go through the DAOs or through run(), which hands
 * a job the worker's connection, and awaitTask waits for the result or rethrows the job's
 * exception. What ends up on disk is then checked through the schema, the version, the rows and
 * the file modes.
 */
#include "tests/question_bank/database_fixture.h"

#include "features/question_bank/database/database_exception.h"

#include "core/storage/account_session.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/small_file_system.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <future>

#include <sys/stat.h>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using AppDatabaseTest = DatabaseFixture;

// Keeps only the nine permission bits. When stat fails the result is ~0u, which no masked mode can
// equal, so a missing file never passes for one with the expected mode.
unsigned unixModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777u : ~0u;
}

TEST_F(AppDatabaseTest, OpensNothingUntilTheFirstStatement)
{
    // The fixture has already built its database object here, so this shows that building it
    // touches no file.
    EXPECT_FALSE(QFile::exists(databaseFile()));
    awaitTask(categories_->getAllCategories());
    EXPECT_TRUE(QFile::exists(databaseFile()));
}

TEST_F(AppDatabaseTest, FreshOpenCreatesTheTablesAtTheCurrentVersionWithForeignKeysOn)
{
    // SQLite keeps the text of each CREATE statement, and rowid order is the order of creation. A
    // changed column, a reworded definition or another order of creation therefore fails here.
    EXPECT_EQ(queryTexts("SELECT sql FROM sqlite_master ORDER BY rowid"),
              (std::vector<QString>{
                  "CREATE TABLE test_category (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES test_category(id), "
                  "title TEXT) WITHOUT ROWID",
                  "CREATE TABLE test_package (id INTEGER PRIMARY KEY, cat_id INTEGER REFERENCES test_category(id), "
                  "title TEXT, price REAL) WITHOUT ROWID",
                  "CREATE TABLE test_item (id INTEGER PRIMARY KEY, quiz_package INTEGER REFERENCES test_package(id), "
                  "question_text TEXT, question_image TEXT, question_video TEXT, question_audio TEXT, "
                  "correct_answer INTEGER, answer_text TEXT, answer_image TEXT, answer_video TEXT, answer_audio TEXT, "
                  "question_price REAL, question_rank TEXT, question_attachment TEXT, option_1 TEXT, option_2 TEXT, "
                  "option_3 TEXT, option_4 TEXT, answer_attachment TEXT, favorite INTEGER) WITHOUT ROWID",
                  "CREATE TABLE question_search (quiz_package INTEGER NOT NULL, id INTEGER NOT NULL, text TEXT NOT "
                  "NULL, PRIMARY KEY (quiz_package, id)) WITHOUT ROWID",
                  "CREATE INDEX test_item_by_package ON test_item (quiz_package)",
              }));
    // The version is written out as a number here, while other tests use
    // AppDatabase::schemaVersion, so raising the constant shows up in this test.
    EXPECT_EQ(queryInteger("PRAGMA user_version"), 2);
    // SQLite holds this setting per connection and not in the file, so it has to be switched on at
    // each open; the reopening test checks it again for that reason.
    EXPECT_EQ(queryInteger("PRAGMA foreign_keys"), 1);
}

TEST_F(AppDatabaseTest, ReopeningKeepsSchemaAndRows)
{
    // The package goes in before its questions: test_item.quiz_package refers to test_package, and
    // with foreign keys on, a question that names an absent package is refused.
    storePackage();
    awaitTask(items_->upsertQuestions({question(100)}));
    const auto schema = queryTexts("SELECT sql FROM sqlite_master ORDER BY rowid");

    reopen();

    EXPECT_EQ(queryTexts("SELECT sql FROM sqlite_master ORDER BY rowid"), schema);
    EXPECT_EQ(awaitTask(items_->getQuestionRowById(100)), question(100));
    EXPECT_EQ(queryInteger("PRAGMA user_version"), AppDatabase::schemaVersion);
    EXPECT_EQ(queryInteger("PRAGMA foreign_keys"), 1);
}

// Dropping the index leaves user_version as it was, so the file still claims the current schema.
// The open therefore can't go by the version alone and has to look for the index itself.
TEST_F(AppDatabaseTest, AFileOfThisVersionWithoutThePackageIndexGainsItOnOpenAndReadsByIt)
{
    storePackage();
    awaitTask(items_->upsertQuestions({question(100)}));
    // The database is closed before another connection changes its file, and the block below
    // closes that connection before the reopening.
    database_.reset();
    {
        SqliteConnection connection(databaseFile());
        connection.execute("DROP INDEX test_item_by_package");
    }

    reopen();

    const QString plan = awaitTask(database_->run([](SqliteConnection& connection) {
        // Column 3 of EXPLAIN QUERY PLAN is the readable detail. With the index it names
        // test_item_by_package; without it, it would describe a scan of the table.
        SqliteStatement& statement =
            connection.cached("EXPLAIN QUERY PLAN SELECT * FROM test_item WHERE quiz_package = 10");
        QString details;
        while (statement.step())
            details += statement.text(3) + QLatin1Char(';');
        // The connection keeps cached statements for later use, so this one is reset to be ready
        // for its next run.
        statement.reset();
        return details;
    }));
    EXPECT_TRUE(plan.contains(QLatin1String("USING INDEX test_item_by_package"))) << plan.toStdString();
    EXPECT_EQ(queryInteger("PRAGMA user_version"), AppDatabase::schemaVersion) << "the version stays";
    EXPECT_EQ(awaitTask(items_->getQuestionRowById(100)), question(100));
}

TEST_F(AppDatabaseTest, AFileWithoutThePackageIndexOnAReadOnlyOrFullDiskStaysReadableAndGainsItOnceThereIsRoom)
{
    storePackage();
    awaitTask(items_->upsertQuestions({question(100), question(101)}));
    // Closed here so that the copies below are taken from a finished file without the index.
    database_.reset();
    {
        SqliteConnection connection(databaseFile());
        connection.execute("DROP INDEX test_item_by_package");
    }
    const struct {
        const char* disk;
        bool readOnly;
    } cases[] = {{"read-only", true}, {"full", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        // Each case gets a small disk of its own, so the read-only one doesn't affect the full
        // one. Where such a disk can't be made, the whole test is skipped.
        SmallFileSystem disk;
        if (!disk.unavailable().isEmpty())
            GTEST_SKIP() << "No small disk to fill: " << disk.unavailable().toStdString();
        // The copy has to come first: once the disk is read-only or full, there is no way to put
        // the file on it.
        ASSERT_TRUE(QFile::copy(databaseFile(), disk.filePath(QStringLiteral("db.sqlite"))));
        if (c.readOnly)
            ASSERT_TRUE(disk.makeReadOnly());
        else
            disk.fill();
        const LogCapture log;
        {
            // The failed attempt to make the index must not stop the open; it only leaves a line
            // in the log. The block closes this database before the file is opened again below.
            AppDatabase copy([folder = disk.path()] { return folder; });
            TestItemDao items(copy);
            EXPECT_EQ(awaitTask(items.getQuestionRowById(101)), question(101)) << "the bank opens and reads";
        }
        EXPECT_TRUE(log.contains(QStringLiteral("without"))) << log.joined().toStdString();
        // Room can only be made on the full disk, so the read-only case ends here.
        if (c.readOnly)
            continue;
        // Nothing but the free space changes between the two opens, so the index found afterwards
        // was made by the second one.
        disk.makeRoom();
        AppDatabase copy([folder = disk.path()] { return folder; });
        const qint64 indexes = awaitTask(
            copy.run([](SqliteConnection& connection) { return connection.hasIndex("test_item_by_package") ? 1 : 0; }));
        EXPECT_EQ(indexes, 1) << "the next open with room makes the index";
    }
}

// Writes a file by hand with the given user version and one category row.
void writeFileWithVersion(const QString& folder, int version)
{
    QDir().mkpath(folder);
    SqliteConnection connection(folder + QStringLiteral("/db.sqlite"));
    connection.execute("CREATE TABLE test_category (id INTEGER PRIMARY KEY, parent INTEGER, title TEXT) WITHOUT ROWID;"
                       "INSERT INTO test_category VALUES (7, NULL, 'kept');"
                       "PRAGMA user_version = " +
                       std::to_string(version));
}

// Reads through a plain connection, so no upgrade or version check of AppDatabase can alter the
// number on the way.
qint64 storedVersion(const QString& folder)
{
    SqliteConnection connection(folder + QStringLiteral("/db.sqlite"));
    return connection.integerPragma("user_version");
}

TEST_F(AppDatabaseTest, RefusesAFileWrittenByANewerSchemaAndLeavesItAsItWas)
{
    // 3 is one above the current version 2, the nearest version that has to be refused; it must
    // stay above schemaVersion if that is raised.
    writeFileWithVersion(documentsFolder(), 3);

    try {
        awaitTask(categories_->getAllCategories());
        FAIL() << "a newer schema was opened";
    } catch (const DatabaseException& error) {
        EXPECT_NE(std::string(error.what()).find("schema version 3"), std::string::npos) << error.what();
    }
    // Closes the database first, so that the version is read from a file that nothing else holds
    // open.
    database_.reset();
    EXPECT_EQ(storedVersion(documentsFolder()), 3);
}

// The files kept beside db.sqlite under another name.
QStringList keptAside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("db.sqlite.broken-*")}, QDir::Files);
}

// The call that found the file is served by the fresh one, and the loss is reported once for
// the user, whoever called first.
TEST_F(AppDatabaseTest, AnUnreadableFileIsKeptAsideOnceAndAFreshDatabaseTakesItsPlace)
{
    // The second case gets past a look at the first 16 bytes: it is the SQLite signature with its
    // closing zero byte, followed by 84 bytes of 0xff, together the 100 bytes of a database
    // header. The length 16 is passed because a plain C string would lose the zero byte.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"text", "these are not the pages of a database\n"},
        {"a database header over nothing", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: close the database, clear the folder, write the bad file, then
        // reopen. Clearing also removes the file set aside in the previous case, so the count of
        // one below belongs to this case alone.
        database_.reset();
        QDir(documentsFolder()).removeRecursively();
        QDir().mkpath(documentsFolder());
        {
            QFile file(databaseFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        reopen();

        EXPECT_TRUE(awaitTask(categories_->getAllCategories()).empty());
        const std::vector<SetAsideNotice> told{{kDownloadedPackagesTitle, kDownloadedPackagesSetAsideMessage}};
        // take() hands a notice out once: it is here after the first call and gone at the second
        // take() below.
        EXPECT_EQ(setAside_->take(), told);
        const QStringList kept = keptAside(documentsFolder());
        ASSERT_EQ(kept.size(), 1);
        QFile keptFile(QDir(documentsFolder()).filePath(kept.first()));
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        // The file is kept byte for byte, so nothing of the user's data is lost when the fresh
        // database takes its place.
        EXPECT_EQ(keptFile.readAll(), c.contents);
        // The next calls reach the fresh database and say nothing more.
        storePackage();
        EXPECT_EQ(awaitTask(categories_->getAllCategories()).size(), 2u);
        EXPECT_TRUE(setAside_->take().empty());
        EXPECT_EQ(queryInteger("PRAGMA user_version"), AppDatabase::schemaVersion);
        // The fresh file is readable and writable by its owner only, as 0600 says.
        EXPECT_EQ(unixModeOf(databaseFile()), 0600u);
    }
}

TEST_F(AppDatabaseTest, AnOlderVersionIsUpgradedInPlaceKeepingItsRowsAndGainingTheMissingTables)
{
    // -1 is older than the first schema's 1 and differs from 0, the version SQLite gives a new
    // file, so the file can't be mistaken for an empty one.
    writeFileWithVersion(documentsFolder(), -1);

    const auto categories = awaitTask(categories_->getAllCategories());

    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories.front().title, QStringLiteral("kept"));
    EXPECT_EQ(queryInteger("PRAGMA user_version"), AppDatabase::schemaVersion);
    EXPECT_EQ(queryInteger("PRAGMA foreign_keys"), 1);
    // The file had only test_category; the other three tables are added behind it, in the order of
    // a fresh database.
    EXPECT_EQ(queryTexts("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
              (std::vector<QString>{"test_category", "test_package", "test_item", "question_search"}));
    EXPECT_EQ(queryTexts("SELECT sql FROM sqlite_master WHERE name = 'test_category'"),
              std::vector<QString>{"CREATE TABLE test_category (id INTEGER PRIMARY KEY, parent INTEGER, title TEXT) "
                                   "WITHOUT ROWID"})
        << "an existing table stays as it was";
    // The upgraded file has to work as a whole, with the old category table beside the new ones.
    storePackage();
    awaitTask(items_->upsertQuestions({question(100)}));
    EXPECT_EQ(awaitTask(items_->getQuestionRowById(100)), question(100));
}

// A file as the first schema left it: three tables and their rows, no search copy.
void writeFirstSchemaFile(const QString& folder)
{
    QDir().mkpath(folder);
    SqliteConnection connection(folder + QStringLiteral("/db.sqlite"));
    // The rows cover the cases of the search copy: 5002 is a favourite with Persian digits and an
    // option stored as JSON, 5003 has neither, and 7000 belongs to no package although its text
    // also holds ۱۴۴.
    connection.execute(
        "CREATE TABLE test_category (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES test_category(id), "
        "title TEXT) WITHOUT ROWID;"
        "CREATE TABLE test_package (id INTEGER PRIMARY KEY, cat_id INTEGER REFERENCES test_category(id), "
        "title TEXT, price REAL) WITHOUT ROWID;"
        "CREATE TABLE test_item (id INTEGER PRIMARY KEY, quiz_package INTEGER REFERENCES test_package(id), "
        "question_text TEXT, question_image TEXT, question_video TEXT, question_audio TEXT, "
        "correct_answer INTEGER, answer_text TEXT, answer_image TEXT, answer_video TEXT, answer_audio TEXT, "
        "question_price REAL, question_rank TEXT, question_attachment TEXT, option_1 TEXT, option_2 TEXT, "
        "option_3 TEXT, option_4 TEXT, answer_attachment TEXT, favorite INTEGER) WITHOUT ROWID;"
        "INSERT INTO test_category VALUES (1, NULL, 'درس');"
        "INSERT INTO test_package VALUES (501, 1, 'بسته هدیه', 0);"
        "INSERT INTO test_item (id, quiz_package, question_text, option_3, favorite) VALUES "
        "(5002, 501, 'جذر عدد ۱۴۴ کدام است؟', '{\"id\":50023,\"text\":\"۱۲\",\"image\":null}', 1),"
        "(5003, 501, 'کدام عدد اول است؟', NULL, 0),"
        "(7000, NULL, 'بی بسته ۱۴۴', NULL, NULL);"
        "PRAGMA user_version = 1;");
}

TEST_F(AppDatabaseTest, AFileOfTheFirstSchemaGainsTheSearchCopyOfItsQuestions)
{
    writeFirstSchemaFile(documentsFolder());

    // Searches package 501 and gives the ids in the order found, with -1 for a row without an id.
    // The first call is also what opens and upgrades the file.
    const auto ids = [this](const QString& query, bool favoritesOnly = false) {
        std::vector<qint64> found;
        for (const TestItemData& row : awaitTask(items_->searchPackageQuestions(501, query, favoritesOnly)))
            found.push_back(row.id.value_or(-1));
        return found;
    };
    // Latin digits find the Persian ۱۴۴ in 5002. Question 7000 has the same digits but no package,
    // so it stays out.
    EXPECT_EQ(ids(QStringLiteral("144")), std::vector<qint64>{5002});
    // The query is typed with the Arabic kaf and the stored text has the Persian one, so both must
    // be brought to one form to match.
    EXPECT_EQ(ids(QStringLiteral("كدام")), (std::vector<qint64>{5002, 5003}));
    EXPECT_EQ(ids(QStringLiteral("12")), std::vector<qint64>{5002}) << "an option's text";
    // کدام occurs in both 5002 and 5003; asking for favourites leaves only 5002.
    EXPECT_EQ(ids(QStringLiteral("کدام"), true), std::vector<qint64>{5002});
    EXPECT_EQ(queryInteger("PRAGMA user_version"), AppDatabase::schemaVersion);
    EXPECT_EQ(queryInteger("SELECT COUNT(*) FROM question_search"), 2) << "a question without package has none";
    const TestItemData kept = *awaitTask(items_->getQuestionRowById(5002));
    // Only the search copy is brought to another form; the question itself keeps its Persian
    // digits.
    EXPECT_EQ(kept.questionText, QStringLiteral("جذر عدد ۱۴۴ کدام است؟"));
    EXPECT_EQ(kept.favorite, true);

    reopen();
    EXPECT_EQ(ids(QStringLiteral("144")), std::vector<qint64>{5002}) << "migrated once, then opened as it is";
}

TEST(AppDatabaseFolderTest, AnUnknownDocumentsFolderFailsEveryStatement)
{
    // The folder is a null string. The call is made twice because the first failure must not leave
    // the database looking open to the next one.
    AppDatabase database{QString()};
    TestCategoryDao categories(database);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(awaitTask(categories.getAllCategories()), DatabaseException);
}

TEST_F(AppDatabaseTest, RunsJobsOnOneWorkerInIssueOrderAndResumesOnTheCallingThread)
{
    std::vector<int> order;
    std::vector<QThread*> workers;
    QThread* const caller = QThread::currentThread();
    QThread* resumedOn = nullptr;
    // order and workers are filled on the worker thread and read by the test only after all three
    // jobs have been awaited.
    auto job = [&](int n) {
        return database_->run([&, n](SqliteConnection&) {
            order.push_back(n);
            workers.push_back(QThread::currentThread());
            return n;
        });
    };
    // The jobs are issued as 1, 2, 3 but awaited in another order, so the recorded order shows
    // that issuing decides and not awaiting. The sum is 3 + 1 + 2 = 6. The coroutine reaches its
    // captures through the lambda object, which therefore has to live until the task is done.
    auto all = [&]() -> QCoro::Task<int> {
        auto first = job(1);
        auto second = job(2);
        auto third = job(3);
        const int sum = co_await std::move(third) + co_await std::move(first) + co_await std::move(second);
        resumedOn = QThread::currentThread();
        co_return sum;
    };

    EXPECT_EQ(awaitTask(all()), 6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(resumedOn, caller);
    ASSERT_EQ(workers.size(), 3u);
    EXPECT_NE(workers[0], caller);
    EXPECT_EQ(workers[0], workers[1]);
    EXPECT_EQ(workers[1], workers[2]);
}

TEST_F(AppDatabaseTest, AnExceptionOnTheWorkerReachesTheAwaitingCaller)
{
    // The return type is spelled out because a body that only throws would be deduced as void.
    EXPECT_THROW(awaitTask(database_->run([](SqliteConnection&) -> int { throw std::out_of_range("boom"); })),
                 std::out_of_range);
    // A failed statement, here on a table that doesn't exist, arrives as DatabaseException,
    // whereas an exception thrown by the job itself keeps its own type.
    EXPECT_THROW(awaitTask(database_->run([](SqliteConnection& c) { c.execute("SELECT * FROM missing"); })),
                 DatabaseException);
    // The worker carries on after a failed job.
    EXPECT_EQ(awaitTask(database_->run([](SqliteConnection&) { return 5; })), 5);
}

// A caller of two statements, as the data sources are: its second must not reach a
// database that closed while the first was out.
TEST_F(AppDatabaseTest, ACallResumingAfterTheDatabaseClosedThrowsInsteadOfGoingOn)
{
    struct TwoStepSource {
        AppDatabase& database;
        // Set right after the first co_await, so it tells whether the coroutine ever went past it.
        bool secondIssued = false;
        QCoro::Task<int> twoSteps()
        {
            auto first = database.run([](SqliteConnection&) { return 1; });
            const int one = co_await std::move(first);
            secondIssued = true;
            auto second = database.run([](SqliteConnection&) { return 2; });
            co_return one + co_await std::move(second);
        }
    };
    TwoStepSource source{*database_};
    // The task starts running when it is called, so the first job is already issued when the next
    // line closes the database.
    auto running = source.twoSteps();
    database_.reset();
    // The source holds a reference to a database that no longer exists. Had the first co_await
    // returned its value, the next step would have called run() on the destroyed object, so the
    // wait has to throw instead.
    EXPECT_THROW(awaitTask(std::move(running)), DatabaseClosed);
    EXPECT_FALSE(source.secondIssued);
}

// One database object serves whichever account is signed in: each call reaches the folder
// named when it is made.
class AccountDatabaseTest : public ::testing::Test {
protected:
    QString folderOf(const char* account) const { return directory.filePath(QString::fromLatin1(account)); }

    // Goes through run() rather than a connection of its own, so it reads the file of whichever
    // account is current.
    QStringList titles()
    {
        return awaitTask(database.run([](SqliteConnection& connection) {
            QStringList found;
            SqliteStatement& statement = connection.cached("SELECT title FROM test_category ORDER BY id");
            while (statement.step())
                found << statement.text(0);
            statement.reset();
            return found;
        }));
    }
    void add(const char* title)
    {
        // The new id is the number of rows so far, 0 for the first and 1 for the second, so
        // ordering by id gives the order of insertion. The text is copied into the job because it
        // runs on another thread.
        const std::string sql = std::string("INSERT INTO test_category VALUES ((SELECT count(*) FROM test_category), "
                                            "NULL, '") +
                                title + "')";
        awaitTask(database.run([sql](SqliteConnection& connection) { connection.execute(sql); }));
    }

    // The order of the members matters: database is destroyed first, while current, which its
    // folder function reads, still exists and before the directory is removed with its files.
    QTemporaryDir directory;
    QString current;
    AppDatabase database{[this] { return current; }};
};

TEST_F(AccountDatabaseTest, EachAccountReachesItsOwnFileOnly)
{
    current = folderOf("a");
    add("of A");
    current = folderOf("b");
    // Account b starts out empty although "of A" was written through the same database object a
    // moment before.
    EXPECT_EQ(titles(), QStringList());
    add("of B");
    current = folderOf("a");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("of A")});

    // The files and the folders made for them are their owner's alone.
    for (const char* account : {"a", "b"}) {
        // 0700 on the folder and 0600 on the file give the group and others no access at all.
        EXPECT_EQ(unixModeOf(folderOf(account)), 0700u);
        EXPECT_EQ(unixModeOf(folderOf(account) + QStringLiteral("/db.sqlite")), 0600u);
    }
}

TEST_F(AccountDatabaseTest, SignedOutNothingOpens)
{
    // No account has been named yet, so the folder function returns an empty path and the call
    // throws before there is a file to open.
    EXPECT_THROW(titles(), DatabaseException);
}

TEST_F(AccountDatabaseTest, ACallIssuedBeforeALogoutGivesNothingBackAfterItAndWritesNothing)
{
    current = folderOf("a");
    // Writes a row before the logout, so the check at the end has something that must survive.
    add("of A");
    // The call is still on the worker when the logout comes; the write behind it has its turn
    // only after the logout.
    std::promise<void> loggedOut;
    // This job keeps the worker busy until loggedOut is set, so the write issued next can't start
    // before the logout. The shared future can be copied, which keeps the job copyable too.
    auto pending = database.run([after = loggedOut.get_future().share()](SqliteConnection&) {
        after.wait();
        return 1;
    });
    auto write = database.run(
        [](SqliteConnection& connection) { connection.execute("INSERT INTO test_category VALUES (9, NULL, 'late')"); });
    // The session has to end before the worker is let go; the other way round, both jobs could
    // finish as ordinary calls. Without set_value the worker would wait for ever.
    AccountSession::end();
    loggedOut.set_value();
    // This job still runs to its end and returns 1, but its caller belongs to the ended session
    // and gets the exception instead of the value.
    EXPECT_THROW(awaitTask(std::move(pending)), DatabaseClosed);
    EXPECT_THROW(awaitTask(std::move(write)), DatabaseClosed);
    // The next session's calls are answered, and the late write never reached the file.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("of A")});
}

} // namespace
} // namespace zendor::test
