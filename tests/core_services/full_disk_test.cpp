/*
 * Checks what AppPreferences and AccountStorage do while the disk has no room, and after room is
 * made again. The fixture puts the files on a small file system of their own, which a test fills
 * and frees at chosen moments. The first test follows a changed value through refused flushes, one
 * notice and the write that succeeds later. The second checks that a sign-in whose outcome could
 * not be recorded does not settle who owns the earlier data.
 */
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "tests/core_services/test_helpers.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/small_file_system.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zendor::test {
namespace {

// A file that is missing or cannot be opened reads as empty, which is why the test makes sure the
// text "first" is in it before comparing later content with it.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's files on a disk of their own that the test fills up and empties again.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test touches a disk that could
        // not be set up.
        if (!disk.unavailable().isEmpty())
            GTEST_SKIP() << "No small disk to fill: " << disk.unavailable().toStdString();
    }
    std::shared_ptr<AppPreferences> openPreferences()
    {
        // Each call opens the same file under the same service name, so a second call after a
        // reset shows what was really stored.
        return awaitTask(AppPreferences::initPreferences({disk.filePath("preferences.json"), service}));
    }

    SmallFileSystem disk;
    // A new name for each test object keeps entries stored under another test's name out of this
    // one.
    const QString service = "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(FullDiskTest, ASaveThatFindsNoRoomKeepsTheFileTellsTheUserOnceAndIsWrittenOnceThereIsRoom)
{
    // The two keys are kept in different files with different notice titles; the steps are
    // otherwise the same, so flushFileOf is asked by key.
    const struct {
        const char* kind;
        QString file;
        QString title;
        std::function<void(AppPreferences&, const QString&)> change;
        QString key;
    } cases[] = {
        {"the theme, in the preferences", QStringLiteral("preferences.json"), kUnreadablePreferencesTitle,
         [](AppPreferences& p, const QString& v) { p.setString(preference_keys::testTypeFace, v); },
         preference_keys::testTypeFace},
        {"an exam's kept answers", keptAnswersFileName, kUnreadableKeptAnswersTitle,
         [](AppPreferences& p, const QString& v) { p.setStringList(preference_keys::tempOnlineExamAnswer, {v}); },
         preference_keys::tempOnlineExamAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::shared_ptr<AppPreferences> preferences = openPreferences();
        const QString path = disk.filePath(c.file);
        c.change(*preferences, QStringLiteral("first"));
        // Has to succeed while there is room: it leaves the whole file that the failed save is
        // compared with.
        ASSERT_TRUE(preferences->flushFileOf(c.key));
        const QByteArray before = contentOf(path);
        ASSERT_TRUE(before.contains("first"));

        disk.fill();
        {
            const LogCapture log;
            c.change(*preferences, QStringLiteral("second"));
            EXPECT_FALSE(preferences->flushFileOf(c.key));
            EXPECT_EQ(contentOf(path), before) << "the old content stays whole";
            EXPECT_TRUE(log.contains(QStringLiteral("could not be written"))) << log.joined().toStdString();
        }
        // take() hands the notices over and leaves none behind, so the next take() could only show
        // a notice added by the third change.
        const std::vector<SetAsideNotice> told = preferences->setAsideFiles()->take();
        EXPECT_EQ(told, (std::vector<SetAsideNotice>{{c.title, kUnsavedForLackOfSpaceMessage}}));
        c.change(*preferences, QStringLiteral("third"));
        EXPECT_FALSE(preferences->flushFileOf(c.key));
        EXPECT_TRUE(preferences->setAsideFiles()->take().empty()) << "a full disk is told once, not at each change";

        disk.makeRoom();
        // No change is made after room returns, so a true result means that "third" was still
        // waiting from the refused flush.
        EXPECT_TRUE(preferences->flushFileOf(c.key)) << "the change waiting since is written now";
        // The first object is let go before the file is opened again, so the value below comes
        // from the disk and not from its memory.
        preferences.reset();
        preferences = openPreferences();
        EXPECT_TRUE(preferences->setAsideFiles()->take().empty()) << "the file reads back whole";
        // The answers were stored as a list of one and the type face as a string. A missing value
        // becomes an empty string and fails the comparison.
        const QString stored = c.key == preference_keys::tempOnlineExamAnswer
                                   ? preferences->getStringList(c.key).value_or(QStringList()).value(0)
                                   : preferences->getString(c.key).value_or(QString());
        EXPECT_EQ(stored, QStringLiteral("third"));
        preferences.reset();
        QFile::remove(path);
    }
}

TEST_F(FullDiskTest, TheOwnerOfTheEarlierDataIsDecidedOnlyOnceItCouldBeWritten)
{
    const std::shared_ptr<AppPreferences> preferences = openPreferences();
    const AccountStorage::Folders folders{disk.filePath("Documents"), disk.filePath("data"), disk.filePath("cache")};
    ASSERT_TRUE(QDir().mkpath(folders.documents));
    // An empty file is enough to stand for the earlier question bank. It is created before the
    // disk is filled, as there would be no room afterwards.
    QFile legacyBank(QDir(folders.documents).filePath(QStringLiteral("db.sqlite")));
    ASSERT_TRUE(legacyBank.open(QIODevice::WriteOnly));
    legacyBank.close();
    disk.fill();

    {
        // The inner block ends this AccountStorage, so the sign-in further down goes through an
        // object that saw nothing of the first attempt.
        AccountStorage accounts(*preferences, folders);
        preferences->setLoggedIn();
        const LogCapture log;
        accounts.signIn(QStringLiteral("09121111111"));
        EXPECT_TRUE(log.contains(QStringLiteral("could not be recorded"))) << log.joined().toStdString();
        logout(*preferences, {}, &accounts);
    }
    disk.makeRoom();
    // A fresh start: what the full disk left on it is all that is known.
    AccountStorage accounts(*preferences, folders);
    preferences->setLoggedIn();
    accounts.signIn(QStringLiteral("09121111111"));
    // The question bank resolves to the earlier Documents folder itself, not to a folder made for
    // the account.
    EXPECT_EQ(accounts.folder(AccountStorage::Area::questionBank), folders.documents)
        << "the data kept before accounts is still the first account's, not nobody's";
}

} // namespace
} // namespace zendor::test
