/*
 * Builds folders of earlier data on disk, calls moveEarlierData, and reads both sides back to see
 * what was moved and what was left. onDatabase and writeFile create the inputs, and onDatabase
 * also runs the queries that check the result. Marker rows tell the two question banks apart: id 7
 * is the earlier one, id 8 the one already in place. The tests cover a full move, a destination
 * already in use, a db.sqlite that is not ours, and a source on another volume.
 */
#include "core/storage/earlier_data_move.h"
#include "tests/core_services/test_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

namespace zendor::test {
namespace {

const QString kAccount = QStringLiteral("0123456789abcdef01234567");

// Runs statements on a database file, made when missing; the text of the first column of the
// last row a query returns.
QString onDatabase(const QString& file, const char* sql)
{
    // A statement that fails, or a file that cannot be opened, leaves the result empty, so a
    // comparison with "7" fails instead of passing by accident.
    sqlite3* database = nullptr;
    QString last;
    if (sqlite3_open(QFile::encodeName(file).constData(), &database) == SQLITE_OK) {
        sqlite3_exec(
            database, sql,
            [](void* out, int, char** values, char**) {
                *static_cast<QString*>(out) = QString::fromUtf8(values[0]);
                // Zero tells sqlite3_exec to go on to the next row; any other value would stop the
                // query.
                return 0;
            },
            &last, nullptr);
    }
    // SQLite can hand out a handle even when opening failed, so the close stands outside the if.
    // Closing a null handle does nothing.
    sqlite3_close(database);
    return last;
}

// ASSERT_ macros need a void function and only leave this one, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void writeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An earlier installation's Documents folder (the shared question bank, a copy set aside beside
// it, one account's own folder with a picture its question names) and the folder data lives in now.
class EarlierDataMoveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(earlierRoot.isValid() && nowRoot.isValid()); }

    void makeEarlierInstallation()
    {
        // SQLite creates a missing file but not a missing folder, so the folder has to be there
        // first.
        ASSERT_TRUE(QDir().mkpath(earlier.documents));
        onDatabase(earlier.documents + "/db.sqlite",
                   "CREATE TABLE test_package (id INTEGER); INSERT INTO test_package VALUES (7);");
        ASSERT_NO_FATAL_FAILURE(writeFile(earlier.documents + "/db.sqlite.broken-20260101-000000-000", "kept aside"));
        ASSERT_NO_FATAL_FAILURE(writeFile(earlier.accounts + "/legacy-owner", ""));
        ASSERT_NO_FATAL_FAILURE(writeFile(picture(earlier), "picture"));
        // One column holds the picture's full path, which has to change with the move; the other
        // holds ordinary text, which has to stay as it is.
        const QString insert = "CREATE TABLE test_package (id INTEGER);"
                               "CREATE TABLE test_item (id INTEGER, question_image TEXT, question TEXT);"
                               "INSERT INTO test_item VALUES (1, '" +
                               picture(earlier) + "', 'no picture here');";
        // Runs after the picture is written, because that step created the account's folder in
        // which SQLite now makes its file.
        onDatabase(accountDatabase(earlier), insert.toUtf8().constData());
    }

    static QString picture(const AccountStorage::Folders& folders)
    {
        return folders.accounts + "/" + kAccount + "/question_images/a.png";
    }
    static QString accountDatabase(const AccountStorage::Folders& folders)
    {
        return folders.accounts + "/" + kAccount + "/db.sqlite";
    }

    // Both directories are declared before the Folders members, whose initialisers read their
    // paths; members are initialised in order of declaration.
    QTemporaryDir earlierRoot;
    QTemporaryDir nowRoot;
    // accounts is not given here, so it takes the default that Folders has for it.
    const AccountStorage::Folders earlier{.documents = earlierRoot.filePath("Documents")};
    const AccountStorage::Folders now{.documents = nowRoot.filePath("Local/Zendor"),
                                      .accounts = nowRoot.filePath("Local/Zendor/accounts")};
};

TEST_F(EarlierDataMoveTest, MovesTheQuestionBankAndTheAccountsWithThePicturesTheyName)
{
    ASSERT_NO_FATAL_FAILURE(makeEarlierInstallation());
    moveEarlierData(earlier, now);

    EXPECT_EQ(onDatabase(now.documents + "/db.sqlite", "SELECT id FROM test_package"), "7");
    EXPECT_TRUE(QFile::exists(now.documents + "/db.sqlite.broken-20260101-000000-000"));
    EXPECT_TRUE(QFile::exists(now.accounts + "/legacy-owner"));
    const QString named = onDatabase(accountDatabase(now), "SELECT question_image FROM test_item");
    EXPECT_EQ(named, picture(now));
    // Opens the path read from the database, so the stored name and the moved file have to agree.
    EXPECT_EQ(readAll(named), "picture");
    EXPECT_EQ(onDatabase(accountDatabase(now), "SELECT question FROM test_item"), "no picture here");
    // A folder that no longer exists also gives an empty list, so this holds whether Documents
    // itself was removed or only emptied.
    EXPECT_EQ(QDir(earlier.documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the earlier folders are left behind";
}

TEST_F(EarlierDataMoveTest, HappensOnceAndOverwritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(makeEarlierInstallation());
    // Also creates the parent, now.documents, where the next step puts a question bank.
    ASSERT_TRUE(QDir().mkpath(now.accounts));
    onDatabase(now.documents + "/db.sqlite",
               "CREATE TABLE test_package (id INTEGER); INSERT INTO test_package VALUES (8);");
    moveEarlierData(earlier, now);

    EXPECT_EQ(onDatabase(now.documents + "/db.sqlite", "SELECT id FROM test_package"), "8");
    EXPECT_EQ(onDatabase(earlier.documents + "/db.sqlite", "SELECT id FROM test_package"), "7");
    // The accounts stay behind too, although the accounts folder at the destination is still
    // empty.
    EXPECT_TRUE(QFile::exists(accountDatabase(earlier)));
    EXPECT_FALSE(QFile::exists(accountDatabase(now)));
}

// A Documents folder holds other programs' files: only a question bank of ours moves.
TEST_F(EarlierDataMoveTest, LeavesADatabaseThatIsNotOurs)
{
    // A null sql selects the plain bytes, so the second case is a file that SQLite never wrote.
    const struct {
        const char* name;
        const char* sql;
        QByteArray bytes;
    } cases[] = {
        {"another program's database", "CREATE TABLE notes (id INTEGER);", {}},
        {"no database at all", nullptr, "plain text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = earlier.documents + "/db.sqlite";
        // The cases share one path, so the database of the first must not be there when the second
        // writes its text.
        QFile::remove(file);
        if (c.sql) {
            ASSERT_TRUE(QDir().mkpath(earlier.documents));
            onDatabase(file, c.sql);
        } else {
            ASSERT_NO_FATAL_FAILURE(writeFile(file, c.bytes));
        }
        // Comparing all bytes also catches a write to the file that would leave its rows
        // unchanged.
        const QByteArray before = readAll(file);
        moveEarlierData(earlier, now);
        EXPECT_EQ(readAll(file), before);
        EXPECT_FALSE(QFile::exists(now.documents + "/db.sqlite"));
    }
}

// Documents moved to another drive: the folder is copied whole, then the earlier one removed.
TEST_F(EarlierDataMoveTest, MovesTheAccountsFromAnotherVolume)
{
    QTemporaryDir otherVolume(QStringLiteral("/dev/shm/zendor-earlier-XXXXXX"));
    // A rename works only within one file system. st_dev tells whether the two folders really lie
    // on different ones; with equal numbers the test would say nothing about copying, so it is
    // skipped.
    struct stat here {};
    struct stat there {};
    if (!otherVolume.isValid() || ::stat(QFile::encodeName(nowRoot.path()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(otherVolume.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second volume at /dev/shm";
    const AccountStorage::Folders elsewhere{.documents = otherVolume.filePath("Documents")};
    // Creates the account's folder as well, which the database below needs.
    ASSERT_NO_FATAL_FAILURE(writeFile(picture(elsewhere), "picture"));
    onDatabase(
        accountDatabase(elsewhere),
        ("CREATE TABLE test_item (question_image TEXT); INSERT INTO test_item VALUES ('" + picture(elsewhere) + "');")
            .toUtf8()
            .constData());
    moveEarlierData(elsewhere, now);

    EXPECT_EQ(onDatabase(accountDatabase(now), "SELECT question_image FROM test_item"), picture(now));
    EXPECT_EQ(readAll(picture(now)), "picture");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.accounts));
    // Nothing may remain under the ".moving" name beside the accounts folder once the move is
    // done.
    EXPECT_FALSE(QFileInfo::exists(now.accounts + ".moving"));
}

} // namespace
} // namespace zendor::test
