/*
 * Tests which folders and stored values each account gets as people sign in and out of one
 * installation. The fixture builds preferences and an AccountStorage over a temporary folder, and
 * its helpers act out signing in, logging out and an existing shared database. A restart is played
 * by building a new AccountStorage over the same preferences. The central rule is that shared data
 * belongs to at most one account, and that what an account leaves is found again by that account
 * and no other.
 */
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "tests/core_services/test_helpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

namespace zendor::test {
namespace {

using Area = AccountStorage::Area;

// The question bank stands first, and tests rely on it when they take the first entry of
// foldersNow as the question bank folder.
constexpr Area kAreas[] = {Area::questionBank, Area::profilePhotos, Area::questionImages, Area::imageCache};

TEST(AccountNumber, EveryFormOfOneNumberNamesOneAccount)
{
    // The accepted forms differ in prefix (0, 98, +98 or 0098), spaces and digit script, and all
    // come down to the same ten digits. Everything else gives an empty number: too short, with
    // letters, or shaped like a path. In 9891212345678, eleven digits remain after the 98, one too
    // many.
    const struct {
        const char* typed;
        const char* number;
    } cases[] = {
        {"09121234567", "9121234567"},
        {"989121234567", "9121234567"},
        {"+98 912 123 4567", "9121234567"},
        {"00989121234567", "9121234567"},
        {"۰۹۱۲۱۲۳۴۵۶۷", "9121234567"},
        {"٠٩١٢١٢٣٤٥٦٧", "9121234567"},
        {"", ""},
        {"0912", ""},
        {"0912abc4567", ""},
        {"9891212345678", ""},
        {"../../09121234567", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accountNumber(QString::fromUtf8(c.typed)), QString::fromLatin1(c.number)) << c.typed;
}

// An installation: its preferences and the three shared folders, all in a temporary folder.
class AccountStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preferences are made asynchronously, so the result is awaited before AccountStorage
        // is built on them.
        preferences = awaitTask(AppPreferences::initPreferences({dir.filePath("preferences.json"), service}));
        accounts = std::make_unique<AccountStorage>(*preferences, folders());
    }

    AccountStorage::Folders folders() const
    {
        return {dir.filePath("Documents"), dir.filePath("data"), dir.filePath("cache")};
    }
    // Signs in as the login does.
    void signIn(const QString& phone)
    {
        // Two separate steps: the session is marked as logged in, then the storage is told the
        // number. Tests that call only setLoggedIn get a session without a number.
        preferences->setLoggedIn();
        accounts->signIn(phone);
    }
    void signOut() { logout(*preferences, {}, accounts.get()); }
    void makeLegacyQuestionBank()
    {
        // An empty db.sqlite is enough, because its presence decides whether the first account
        // takes over the shared folder. It must exist before that sign-in.
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Documents")));
        QFile file(dir.filePath("Documents/db.sqlite"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool usesTheSharedQuestionBank() const { return accounts->folder(Area::questionBank) == dir.filePath("Documents"); }
    QStringList foldersNow() const
    {
        // The result follows the order of kAreas, so equal positions in two lists mean the same
        // area and can be compared one by one.
        QStringList now;
        for (const Area area : kAreas)
            now << accounts->folder(area);
        return now;
    }

    // Members are destroyed in reverse order: accounts first, then this hold on the preferences,
    // and the temporary folder last.
    QTemporaryDir dir;
    // A random name for each fixture object, so that nothing kept under it is shared with another
    // test or an earlier run.
    const QString service = "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::shared_ptr<AppPreferences> preferences;
    std::unique_ptr<AccountStorage> accounts;
};

TEST_F(AccountStorageTest, SignedOutThereIsNoFolderAtAll)
{
    for (const Area area : kAreas) {
        EXPECT_TRUE(accounts->folder(area).isEmpty());
        EXPECT_TRUE(accounts->preparedFolder(area).isEmpty());
    }
    EXPECT_EQ(accounts->account(), std::nullopt);
}

TEST_F(AccountStorageTest, TheFirstAccountKeepsTheSharedDataAndTheNextHasFoldersOfItsOwn)
{
    makeLegacyQuestionBank();
    signIn(QStringLiteral("09121111111"));
    const QStringList first = foldersNow();
    EXPECT_EQ(first.first(), dir.filePath("Documents"));
    EXPECT_EQ(accounts->account(), QStringLiteral("9121111111"));
    signOut();

    signIn(QStringLiteral("09122222222"));
    const QStringList second = foldersNow();
    // Every area has to differ, not just the question bank, or two accounts would still share
    // photos or cached images.
    for (int i = 0; i < second.size(); ++i) {
        EXPECT_NE(second[i], first[i]);
        EXPECT_FALSE(second[i].contains(QStringLiteral("9122222222"))) << "a folder names no number";
    }
    EXPECT_TRUE(second.first().startsWith(dir.filePath("Documents/Zendor/accounts/")));
    signOut();

    // Whichever form the number is typed in, and after a restart, the first account is back home.
    accounts = std::make_unique<AccountStorage>(*preferences, folders());
    signIn(QStringLiteral("۰۹۱۲۱۱۱۱۱۱۱"));
    EXPECT_EQ(foldersNow(), first);
}

TEST_F(AccountStorageTest, OnAFreshInstallationEveryAccountHasFoldersOfItsOwn)
{
    // No shared database exists at this sign-in, so even the first account gets a folder of its
    // own.
    signIn(QStringLiteral("09121111111"));
    const QString first = accounts->folder(Area::questionBank);
    EXPECT_NE(first, dir.filePath("Documents"));
    signOut();
    makeLegacyQuestionBank(); // an older version run in between does not hand its file to the next
    signIn(QStringLiteral("09122222222"));
    EXPECT_NE(accounts->folder(Area::questionBank), dir.filePath("Documents"));
    EXPECT_NE(accounts->folder(Area::questionBank), first);
}

TEST_F(AccountStorageTest, ASessionSignedInBeforeNumbersWereKeptUsesTheSharedDataAndTakesTheProfilesNumber)
{
    makeLegacyQuestionBank();
    // Logged in without signIn, so no number is known yet, and the shared folder is used all the
    // same.
    preferences->setLoggedIn();
    EXPECT_EQ(accounts->folder(Area::questionBank), dir.filePath("Documents"));

    preferences->setForAccount(AccountSession::current(), preference_keys::userDetails,
                               QStringLiteral(R"({"phone":"09121111111","name":"A"})"));
    // Built again once the profile is stored, as at the next start. The phone 09121111111 in the
    // profile then gives the account 9121111111.
    accounts = std::make_unique<AccountStorage>(*preferences, folders());
    EXPECT_EQ(accounts->account(), QStringLiteral("9121111111"));
    EXPECT_EQ(accounts->folder(Area::questionBank), dir.filePath("Documents"));
    signOut();

    // The shared data is that account's: the next one does not get it.
    signIn(QStringLiteral("09122222222"));
    EXPECT_NE(accounts->folder(Area::questionBank), dir.filePath("Documents"));
}

// A session signed in before numbers were kept, with no profile to name it, uses the shared
// data. Once it has logged out, the data is the account its profile named by then, or nobody's:
// never the next account's to sign in, neither before a restart nor after one.
TEST_F(AccountStorageTest, ASessionWithoutANumberLeavesTheSharedDataToNoOtherAccount)
{
    const struct {
        const char* name;
        std::optional<QString> profileStoredMeanwhile;
        // Whether 09121111111 finds the shared data again at the end, which needs a profile that
        // named it before the logout.
        bool ownerGetsItBack;
    } cases[] = {
        {"never named", std::nullopt, false},
        {"named by the profile it loaded", QStringLiteral(R"({"phone":"09121111111"})"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between cases; makeLegacyQuestionBank then creates Documents and its
        // database anew. The preferences object is carried over.
        QDir(dir.path()).removeRecursively();
        makeLegacyQuestionBank();
        accounts = std::make_unique<AccountStorage>(*preferences, folders());
        preferences->setLoggedIn();
        ASSERT_TRUE(usesTheSharedQuestionBank());
        // The profile is stored after the storage was built, and no restart follows, so its number
        // has to be picked up by the time of the logout.
        if (c.profileStoredMeanwhile)
            preferences->setForAccount(AccountSession::current(), preference_keys::userDetails,
                                       *c.profileStoredMeanwhile);
        signOut();
        drainEvents();

        signIn(QStringLiteral("09122222222"));
        EXPECT_FALSE(usesTheSharedQuestionBank());
        signOut();
        // A restart must not make the shared data look unclaimed, so a third number tries after
        // it.
        accounts = std::make_unique<AccountStorage>(*preferences, folders());
        signIn(QStringLiteral("09123333333"));
        EXPECT_FALSE(usesTheSharedQuestionBank()) << "after a restart";
        signOut();
        signIn(QStringLiteral("09121111111"));
        EXPECT_EQ(usesTheSharedQuestionBank(), c.ownerGetsItBack);
        signOut();
        drainEvents();
    }
}

TEST_F(AccountStorageTest, EveryFolderMadeIsTheOwnersAlone)
{
    signIn(QStringLiteral("09121111111"));
    for (const Area area : kAreas) {
        const QString folder = accounts->preparedFolder(area);
        // Walking up from an empty path would never arrive at dir.path(), so the loop below
        // depends on this stop.
        ASSERT_FALSE(folder.isEmpty());
        // Each level made, up to the temporary folder the test owns.
        for (QString level = folder; level != dir.path(); level = QFileInfo(level).path())
            EXPECT_EQ(unixMode(level), 0700u) << level.toStdString();
    }
}

// The review positions and the saved offline exam results an account leaves are cleared at its
// logout, shown to no other account and back when it signs in again.
TEST_F(AccountStorageTest, WhatAnAccountLeavesWaitsForItAcrossALogout)
{
    const QString positions = QStringLiteral(R"({"501":{"sequential":{"position":4,"order":null}}})");
    const QStringList results{QStringLiteral(R"({"title":"آزمون ۱"})"), QStringLiteral(R"({"title":"آزمون ۲"})")};
    // Reads both keys without naming an account, so it shows whatever the present session, or the
    // signed-out state, can see.
    const auto stored = [this] {
        return std::pair(preferences->getString(preference_keys::reviewPositions),
                         preferences->getStringList(preference_keys::offlineExamResults));
    };
    // Both values are absent, which is not the same as an empty text or an empty list.
    const auto nothing = std::pair(std::optional<QString>(), std::optional<QStringList>());

    signIn(QStringLiteral("09121111111"));
    preferences->setForAccount(AccountSession::current(), preference_keys::reviewPositions, positions);
    preferences->setForAccount(AccountSession::current(), preference_keys::offlineExamResults, results);
    signOut();
    drainEvents();
    EXPECT_EQ(stored(), nothing);

    signIn(QStringLiteral("09122222222"));
    EXPECT_EQ(stored(), nothing) << "not another account's";
    // The second account stores its own results under the same key, so the next sign-in of the
    // first one would reveal a mix-up between the two.
    preferences->setForAccount(AccountSession::current(), preference_keys::offlineExamResults,
                               QStringList{QStringLiteral(R"({"title":"دیگری"})")});
    signOut();
    drainEvents();

    signIn(QStringLiteral("09121111111"));
    EXPECT_EQ(stored(), std::pair(std::optional(positions), std::optional(results)));
    // A second logout without new writes: handing the values back once must not use up what is
    // kept for the account.
    signOut();
    drainEvents();
    EXPECT_EQ(stored(), nothing);
    signIn(QStringLiteral("09121111111"));
    EXPECT_EQ(stored(), std::pair(std::optional(positions), std::optional(results))) << "kept at every logout";
}

} // namespace
} // namespace zendor::test
