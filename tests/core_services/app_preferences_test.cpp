/*
 * Runs the preferences store against real storage: a JSON file in a temporary folder, a second
 * file for kept exam answers, and a credential store for the tokens. A typical test writes through
 * one AppPreferences, flushes it and opens another on the same path and service, which plays the
 * part of the next start of the application. Plain setters return before the file is written, so
 * tests that look at the disk flush, poll or await first. The environment variable
 * ZENDOR_EXPECT_NO_CREDENTIAL_STORE decides which of the token tests run and which skip. The last
 * test runs logout over a filled store, with fakes for push token renewal and navigation.
 */
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "tests/core_services/test_helpers.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace zendor {
namespace {

// Real stores: the preferences file in a temporary folder and the test
// session's Secret Service under a service name of this test's own.
class AppPreferencesTest : public ::testing::Test {
protected:
    // Blocks until the initialisation task ends. Each call goes through initPreferences again with
    // the same path and service, so a second open() within a test reads what the first instance
    // stored.
    std::shared_ptr<AppPreferences> open()
    {
        return test::awaitTask(AppPreferences::initPreferences({filePath(), service}));
    }
    // The same path for the whole test, which lets a test spoil or inspect the file between two
    // openings.
    QString filePath() const { return dir.filePath("preferences.json"); }
    // Signed in as a verification stores it: the flag, and the tokens in the credential store.
    static void signIn(AppPreferences& prefs)
    {
        // The helper waits for the token changes only. The flag may still be on its way to the
        // file when it returns, so a test that reopens the store and expects the flag calls
        // flush() as well.
        prefs.setAccessToken(QStringLiteral("access"));
        prefs.setRefreshToken(QStringLiteral("refresh"));
        prefs.setLoggedIn();
        ASSERT_TRUE(prefs.finishPendingSecretChanges());
    }
    // Replaces the whole file. The QFile closes when it goes out of scope, so the content is on
    // disk before the next open() reads it. The return type has to stay void, because ASSERT_TRUE
    // returns from the helper; after such a failure the calling test still goes on.
    void writeFile(const QByteArray& content)
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // GoogleTest builds a new fixture for each test, so each test begins with an empty folder,
    // which is removed together with the fixture.
    QTemporaryDir dir;
    // The credential store lies outside the temporary folder and outlives it. A random name per
    // fixture keeps the tokens of one test, or of an earlier run, from showing up in another.
    const QString service = "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(AppPreferencesTest, DefaultsApplyUntilSetAndAgainAfterTheReadingSettingsReset)
{
    auto prefs = open();
    // These first reads put the defaults in the cache, so the setters further down must replace
    // cached values as well as stored ones.
    EXPECT_EQ(prefs->testTypeFace(), "Dana");
    EXPECT_EQ(prefs->testFontSize(), 13.0);
    EXPECT_EQ(prefs->testImageSize(), 3);
    EXPECT_FALSE(prefs->isLoggedIn());
    EXPECT_TRUE(prefs->firstTimeInApp());
    EXPECT_FALSE(prefs->firebaseTokenSendError());
    EXPECT_EQ(prefs->firebaseToken(), std::nullopt);

    prefs->setTestTypeFace(QStringLiteral("Mitra"));
    prefs->setTestFontSize(22.0);
    prefs->setTestImageSize(5);
    EXPECT_EQ(prefs->testTypeFace(), "Mitra");
    EXPECT_EQ(prefs->testFontSize(), 22.0);
    EXPECT_EQ(prefs->testImageSize(), 5);

    // A reset removes the keys and doesn't write the defaults. The font size goes 13.0, 22.0 and
    // back to 13.0 only if the removal also drops the cached 22.0.
    for (const QString& name :
         {preference_keys::testTypeFace, preference_keys::testFontSize, preference_keys::testImageSize})
        test::awaitTask(prefs->removeKey(name));
    EXPECT_EQ(prefs->testTypeFace(), "Dana");
    EXPECT_EQ(prefs->testFontSize(), 13.0);
    EXPECT_EQ(prefs->testImageSize(), 3);
}

TEST_F(AppPreferencesTest, TheThemeIsLightUntilAnythingButLightIsStored)
{
    auto prefs = open();
    EXPECT_EQ(prefs->appTheme(), ThemeMode::light);
    prefs->setAppTheme(ThemeMode::dark);
    EXPECT_EQ(prefs->appTheme(), ThemeMode::dark);

    // Writes the raw text past the typed setter. An unknown word such as "sepia" reads as dark,
    // while a missing key reads as light, so the two cases must not be merged into one fallback.
    prefs->setString(preference_keys::appTheme, QStringLiteral("sepia"));
    EXPECT_EQ(prefs->appTheme(), ThemeMode::dark);
    prefs->setString(preference_keys::appTheme, QStringLiteral("light"));
    EXPECT_EQ(prefs->appTheme(), ThemeMode::light);
}

TEST_F(AppPreferencesTest, AReadIsCachedWithItsDefaultWhileContainsKeyAsksTheStore)
{
    auto prefs = open();
    // Nothing is stored under this key. The read returns its default, true, and caches it, so the
    // next read returns true although its own default is false.
    EXPECT_TRUE(prefs->getBool(QStringLiteral("flag"), true));
    EXPECT_TRUE(prefs->getBool(QStringLiteral("flag"), false)) << "the first read's default is what is cached";
    // Asks the store and not the cache, so the two reads above don't make the key exist.
    EXPECT_FALSE(prefs->containsKey(QStringLiteral("flag")));

    // An absent text is cached as absent. The fallback given on the next line therefore has no
    // effect until a write or a removal renews the entry.
    EXPECT_EQ(prefs->getString(QStringLiteral("name")), std::nullopt);
    EXPECT_EQ(prefs->getString(QStringLiteral("name"), QStringLiteral("fallback")), std::nullopt);
    EXPECT_FALSE(prefs->containsKey(QStringLiteral("name")));

    prefs->setString(QStringLiteral("name"), QStringLiteral("x"));
    EXPECT_TRUE(prefs->containsKey(QStringLiteral("name")));
    // The removal has to clear the cache entry along with the stored value; otherwise the read
    // below would return "x" and not the fallback.
    test::awaitTask(prefs->removeKey(QStringLiteral("name")));
    EXPECT_EQ(prefs->getString(QStringLiteral("name"), QStringLiteral("fallback")), "fallback")
        << "after a removal the store is asked again";
}

TEST_F(AppPreferencesTest, ValuesKeepTheirKindsAcrossRuns)
{
    {
        auto prefs = open();
        prefs->setString(QStringLiteral("text"), QStringLiteral("متن"));
        prefs->setBool(QStringLiteral("bool"), false);
        prefs->setInt(QStringLiteral("int"), 4);
        // A real with a whole value is the delicate case: were it written as 13, the next run
        // would take it for an integer, and getDouble would throw as it does for the key "int".
        prefs->setDouble(QStringLiteral("real"), 13.0);
        // The second entry is a null QString. It comes back as an empty entry, which Qt compares
        // as equal, and the list keeps its length of two.
        prefs->setStringList(QStringLiteral("list"), {QStringLiteral("a"), QString()});
        // The block ends the first instance right after this, so the values must be in the file by
        // now for the second instance to find them.
        ASSERT_TRUE(prefs->flush());
    }
    auto prefs = open();
    EXPECT_EQ(prefs->getString(QStringLiteral("text")), "متن");
    EXPECT_FALSE(prefs->getBool(QStringLiteral("bool"), true));
    EXPECT_EQ(prefs->getInt(QStringLiteral("int"), 0), 4);
    EXPECT_EQ(prefs->getDouble(QStringLiteral("real"), 0), 13.0);
    EXPECT_EQ(prefs->getStringList(QStringLiteral("list")), (QStringList{QStringLiteral("a"), QString()}));
    // Kinds are not converted on reading: the integer 4 is not widened to 4.0, a single text is
    // not wrapped in a list, and a bool is not turned into text. A wrong kind throws and does not
    // fall back to the default.
    EXPECT_THROW(prefs->getDouble(QStringLiteral("int"), 0), PreferenceTypeError);
    EXPECT_THROW(prefs->getStringList(QStringLiteral("text")), PreferenceTypeError);
    EXPECT_THROW(prefs->getString(QStringLiteral("bool")), PreferenceTypeError);
}

TEST_F(AppPreferencesTest, WritesReachTheFileWithoutBeingAwaitedAndRemovalsAreAwaited)
{
    auto prefs = open();
    prefs->setForAccount(AccountSession::current(), preference_keys::userDetails, QStringLiteral("{\"id\":1}"));
    // The write was only started by the setter, so the file is polled until the key turns up.
    ASSERT_TRUE(test::eventually([&] { return test::readAll(filePath()).contains("userDetails"); }));

    // After an awaited removal the file is read once, without polling. The task may therefore end
    // only when the file has been rewritten.
    test::awaitTask(prefs->removeKey(preference_keys::userDetails));
    EXPECT_FALSE(test::readAll(filePath()).contains("userDetails"));
}

TEST_F(AppPreferencesTest, ACorruptFileIsLoggedKeptAsideAndTreatedAsEmpty)
{
    // The text breaks off inside the word true, so the whole file fails to parse, the intact key
    // before it included.
    writeFile("{\"isLoggedIn\": tru");
    test::MessageCapture messages;
    auto prefs = open();
    EXPECT_FALSE(prefs->isLoggedIn());
    EXPECT_TRUE(messages.lines.join('\n').contains("cannot be read")) << messages.lines.join('\n').toStdString();
    // The set-aside copy keeps the broken bytes exactly as they were, under the same name with
    // ".corrupt" added.
    EXPECT_EQ(test::readAll(filePath() + ".corrupt"), "{\"isLoggedIn\": tru");

    // The store must stay usable after the bad start: a new sign-in is written, and the next
    // opening reads it.
    signIn(*prefs);
    ASSERT_TRUE(prefs->flush());
    EXPECT_TRUE(open()->isLoggedIn());
}

// Each file set aside at start is told once, naming what went with it: the settings and the
// sign-in with the preferences file (whose notice says the answers stay only while their own
// file was read), the unsent answers with theirs. Neither takes the other's keys along.
TEST_F(AppPreferencesTest, EachUnreadableFileIsToldOnceNamingWhatWentWithIt)
{
    // The short form of the notice, without the sentence that the kept answers stay. It is
    // expected only when both files are broken, since the answers are then lost too.
    const SetAsideNotice settingsLost{kUnreadablePreferencesTitle, kUnreadablePreferencesMessage};
    const SetAsideNotice answersLost{kUnreadableKeptAnswersTitle, kUnreadableKeptAnswersMessage};
    const struct {
        const char* name;
        bool preferencesBroken;
        bool answersBroken;
        // The notices in the order take() has to return them: with both files broken, the
        // preferences come before the answers.
        std::vector<SetAsideNotice> told;
    } cases[] = {
        {"the preferences",
         true,
         false,
         {{kUnreadablePreferencesTitle, kUnreadablePreferencesMessage + u' ' + kKeptAnswersStayMessage}}},
        {"the kept answers", false, true, {answersLost}},
        {"both", true, true, {settingsLost, answersLost}},
    };
    // The cases share one folder and run in turn, so each one starts from the files the case
    // before it wrote anew at its end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList kept{QStringLiteral("{\"examId\":7}")};
        {
            auto prefs = open();
            signIn(*prefs);
            prefs->setStringList(preference_keys::tempOnlineExamAnswer, kept);
            ASSERT_TRUE(prefs->flush());
            // Also shows that nothing of the previous case's notices is carried over into a new
            // opening.
            EXPECT_TRUE(prefs->setAsideFiles()->take().empty()) << "files that were read are no news";
        }
        if (c.preferencesBroken)
            writeFile("\x00\x01 not json");
        if (c.answersBroken) {
            // The kept answers lie beside the preferences file under a name of their own, which is
            // why either file can be spoiled alone.
            QFile answers(dir.filePath(keptAnswersFileName));
            ASSERT_TRUE(answers.open(QIODevice::WriteOnly | QIODevice::Truncate));
            answers.write("[\"examId");
        }

        auto prefs = open();
        // The two expectations are independent: the sign-in depends only on the preferences file,
        // and the answers only on theirs.
        EXPECT_EQ(prefs->isLoggedIn(), !c.preferencesBroken);
        EXPECT_EQ(prefs->getStringList(preference_keys::tempOnlineExamAnswer),
                  c.answersBroken ? std::nullopt : std::optional(kept));
        // take() hands the notices over and empties the list, so the second call returns nothing.
        EXPECT_EQ(prefs->setAsideFiles()->take(), c.told);
        EXPECT_TRUE(prefs->setAsideFiles()->take().empty()) << "told once";

        // Writes both kinds of data once more, so that both files are readable again for the check
        // below and for the next case.
        prefs->setLoggedIn();
        prefs->setStringList(preference_keys::tempOnlineExamAnswer, kept);
        ASSERT_TRUE(prefs->flush());
        EXPECT_TRUE(open()->setAsideFiles()->take().empty()) << "the next run reads the new files";
    }
}

// The account's keys are written only for the session the work began in: the plain setters
// refuse them, and a write for a session a logout has ended leaves the stored value alone.
TEST_F(AppPreferencesTest, TheAccountsKeysAreWrittenOnlyInTheSessionOfTheWork)
{
    auto prefs = open();
    // Runs over the list itself, so a key added to accountKeys later is covered without a change
    // here.
    for (const QString& key : preference_keys::accountKeys)
        EXPECT_THROW(prefs->setString(key, QStringLiteral("{}")), std::logic_error) << key.toStdString();
    // The opposite mistake is refused as well: a key that is not in the account's list can't be
    // written through setForAccount.
    EXPECT_THROW(prefs->setForAccount(AccountSession::current(), preference_keys::appTheme, QStringLiteral("dark")),
                 std::logic_error)
        << "not the account's";

    // Taken before the logout, as work begun in the first session would hold it.
    const AccountSession::Stamp before = AccountSession::current();
    EXPECT_TRUE(prefs->setForAccount(before, preference_keys::userDetails, QStringLiteral("{\"a\":1}")));
    // Logout ends the session, so the stamp above no longer matches. The empty argument gives it
    // neither a push token renewal nor a navigator.
    logout(*prefs, {});
    prefs->setLoggedIn();
    EXPECT_TRUE(
        prefs->setForAccount(AccountSession::current(), preference_keys::userDetails, QStringLiteral("{\"b\":2}")));
    // The order of the two writes matters: the new session's value is stored first, so a late
    // write that got through would show as 3 in place of 2. An outdated stamp gives false, while a
    // wrong key throws.
    EXPECT_FALSE(prefs->setForAccount(before, preference_keys::userDetails, QStringLiteral("{\"a\":3}")));
    EXPECT_EQ(prefs->getString(preference_keys::userDetails), QStringLiteral("{\"b\":2}"));
}

TEST_F(AppPreferencesTest, KeptAnswersOfAnEarlierVersionMoveToTheirOwnFile)
{
    // The temporary store lives until signIn returns. The tokens it stored stay in the credential
    // store when the file is overwritten below.
    signIn(*open());
    // Both answer keys still stand beside the sign-in flag here. The list entry and the owner are
    // texts that hold JSON themselves, hence the double escaping.
    writeFile("{\"isLoggedIn\": true, \"tempOnlineExamAnswer\": [\"{\\\"examId\\\":7}\"],"
              " \"tempOnlineExamAnswerOwner\": \"[\\\"9121234567\\\"]\"}");
    {
        auto prefs = open();
        // The answers must be readable as soon as the store is open, whether or not the
        // preferences file has been rewritten yet.
        EXPECT_EQ(prefs->getStringList(preference_keys::tempOnlineExamAnswer),
                  QStringList{QStringLiteral("{\"examId\":7}")});
        // Polled, because nothing here awaits the rewrite that takes both answer keys out of the
        // preferences file. The flag has to survive that rewrite.
        ASSERT_TRUE(test::eventually([&] { return !test::readAll(filePath()).contains("tempOnlineExam"); }));
        EXPECT_TRUE(prefs->isLoggedIn());
    }
    const QByteArray own = test::readAll(dir.filePath(keptAnswersFileName));
    EXPECT_TRUE(own.contains("tempOnlineExamAnswer") && own.contains("9121234567")) << own.toStdString();

    // With the preferences spoiled, the owner can come only from the answers' own file, which
    // proves that the move was complete.
    writeFile("{broken");
    auto prefs = open();
    EXPECT_EQ(prefs->getString(preference_keys::tempOnlineExamAnswerOwner), QStringLiteral("[\"9121234567\"]"));
}

TEST_F(AppPreferencesTest, ACorruptFileIsLoggedByPositionWithoutItsContent)
{
    // The value breaks off at "tru", behind a push token that parsed well. The log may name the
    // position of the error but quote neither the token nor the broken word.
    writeFile(R"({"pushToken": "push-secret-42", "isLoggedIn": tru)");
    test::MessageCapture messages;
    // The returned store is dropped at once; only the messages written while it opened matter.
    open();
    const QString logged = messages.lines.join('\n');
    EXPECT_TRUE(logged.contains("at byte")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("push-secret")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("tru")) << logged.toStdString();
}

TEST_F(AppPreferencesTest, TheFileIsTheOwnersAloneInAFolderOfItsOwn)
{
    // Neither of the two folder levels exists yet, so the store has to create them, and the inner
    // one must be open to its owner alone.
    const QString folder = dir.filePath("config/zendor");
    const QString path = folder + "/preferences.json";
    auto prefs = test::awaitTask(AppPreferences::initPreferences({path, service}));
    prefs->setLoggedIn();
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(test::unixMode(path), 0600);
    EXPECT_EQ(test::unixMode(folder), 0700);

    // A file left readable by an earlier version is narrowed at the next write.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    // A write of any value is enough: the mode is put right by the writing itself, not by a
    // separate repair step.
    prefs->setForAccount(AccountSession::current(), preference_keys::userDetails, QStringLiteral("{}"));
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(test::unixMode(path), 0600);
}

TEST_F(AppPreferencesTest, TheTokenSettersRefuseAnAbsentValue)
{
    auto prefs = open();
    EXPECT_THROW(prefs->setAccessToken(std::nullopt), std::invalid_argument);
    EXPECT_THROW(prefs->setRefreshToken(std::nullopt), std::invalid_argument);
    // Not a token, but the same rule holds: an optional without a value is refused and is not
    // taken as a request to remove the key.
    EXPECT_THROW(prefs->setTestFontSize(std::nullopt), std::invalid_argument);
    // The refused calls above must have left nothing behind.
    EXPECT_EQ(prefs->accessToken(), std::nullopt);
    // A token key takes text only, so the general bool setter refuses it as well.
    EXPECT_THROW(prefs->setBool(preference_keys::accessToken, true), std::invalid_argument);
}

TEST_F(AppPreferencesTest, TokensRoundTripThroughTheCredentialStoreAndNowhereElse)
{
    if (qEnvironmentVariableIsSet("ZENDOR_EXPECT_NO_CREDENTIAL_STORE"))
        GTEST_SKIP() << "this run has no credential store";
    // Random values, so that finding them in the file or in the log can't be a chance match with
    // other text.
    const QString access = "access-" + QUuid::createUuid().toString(QUuid::Id128);
    const QString refresh = "refresh-" + QUuid::createUuid().toString(QUuid::Id128);
    test::MessageCapture messages;
    {
        auto prefs = open();
        ASSERT_TRUE(prefs->tokensPersist()) << "the test session's Secret Service is not reachable";
        prefs->setAccessToken(access);
        prefs->setRefreshToken(refresh);
        prefs->setLoggedIn();
        EXPECT_EQ(prefs->accessToken(), access);
        ASSERT_TRUE(prefs->flush());
    }
    auto reopened = open(); // its reads queue behind the writes above
    EXPECT_EQ(reopened->accessToken(), access);
    EXPECT_EQ(reopened->refreshToken(), refresh);
    EXPECT_TRUE(reopened->containsKey(preference_keys::accessToken));

    // The check for isLoggedIn comes first for a reason: it shows that the file was really
    // written. Without it, the two absence checks would also pass on an empty file.
    const QByteArray file = test::readAll(filePath());
    EXPECT_TRUE(file.contains("isLoggedIn"));
    EXPECT_FALSE(file.contains(access.toUtf8()));
    EXPECT_FALSE(file.contains(refresh.toUtf8()));
    EXPECT_FALSE(messages.lines.join('\n').contains(access));

    // Once a removal has been awaited, the token must be gone for this instance and for the one
    // opened afterwards.
    test::awaitTask(reopened->removeKey(preference_keys::accessToken));
    test::awaitTask(reopened->removeKey(preference_keys::refreshToken));
    EXPECT_FALSE(reopened->containsKey(preference_keys::accessToken));
    EXPECT_EQ(open()->accessToken(), std::nullopt);
}

// A process that signs in or out and quits in the same turn of its event loop.
class QuitAtOnceTest : public AppPreferencesTest {
protected:
    // A skip in SetUp keeps the test body from running, so no test of this fixture needs a check
    // of its own.
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("ZENDOR_EXPECT_NO_CREDENTIAL_STORE"))
            GTEST_SKIP() << "this run has no credential store";
    }
    // Starts the probe program on this test's own file and service and waits up to 30 seconds for
    // it. What it left behind is then read from this process, so nothing can come from the probe's
    // memory.
    void runProbe(const QString& mode)
    {
        QProcess probe;
        probe.start(QStringLiteral(ZENDOR_CREDENTIAL_QUIT_PROBE), {mode, filePath(), service});
        ASSERT_TRUE(probe.waitForFinished(30000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }
};

TEST_F(QuitAtOnceTest, SignInThenQuitLeavesTheTokensWithTheSignedInFlag)
{
    runProbe(QStringLiteral("sign-in"));
    // No store was opened here before the probe ran. The flag comes from the file and the tokens
    // from the credential store, and the probe must have finished both before it quit.
    auto prefs = open();
    EXPECT_TRUE(prefs->isLoggedIn());
    EXPECT_EQ(prefs->accessToken(), QStringLiteral("probe-access"));
    EXPECT_EQ(prefs->refreshToken(), QStringLiteral("probe-refresh"));
}

TEST_F(QuitAtOnceTest, SignOutThenQuitLeavesNoToken)
{
    {
        auto prefs = open();
        prefs->setAccessToken(QStringLiteral("old-access"));
        prefs->setRefreshToken(QStringLiteral("old-refresh"));
        prefs->setLoggedIn();
        // Both stores must hold the sign-in before the probe starts. Otherwise a token missing at
        // the end could be one that was never stored, and the test would prove nothing.
        ASSERT_TRUE(prefs->flush());
        ASSERT_TRUE(prefs->finishPendingSecretChanges());
    }
    runProbe(QStringLiteral("sign-out"));
    auto prefs = open();
    EXPECT_FALSE(prefs->isLoggedIn());
    EXPECT_EQ(prefs->accessToken(), std::nullopt);
    EXPECT_EQ(prefs->refreshToken(), std::nullopt);
}

TEST_F(QuitAtOnceTest, AReadWithoutAnAnswerInTimeCountsAsAbsentAndIsLogged)
{
    auto prefs = open();
    prefs->setAccessToken(QStringLiteral("stored-access"));
    ASSERT_TRUE(prefs->finishPendingSecretChanges());

    test::MessageCapture messages;
    // Opens the credential store directly with a limit of 0 ms, so the read gives up although the
    // token is stored under this very service.
    const auto hurried = test::awaitTask(SecretStore::open(
        service, {preference_keys::accessToken, preference_keys::refreshToken}, std::chrono::milliseconds(0)));
    // The late read counts as a missing key, yet the store is still treated as persistent and the
    // stored token is not deleted, as the last check shows.
    EXPECT_FALSE(hurried->contains(preference_keys::accessToken));
    EXPECT_TRUE(hurried->isPersistent()) << "a slow answer is no reason to give up the store";
    EXPECT_TRUE(messages.lines.join('\n').contains("gave no answer within 0 ms"))
        << messages.lines.join('\n').toStdString();
    EXPECT_EQ(open()->accessToken(), QStringLiteral("stored-access")) << "with time to answer, the value is there";
}

TEST_F(AppPreferencesTest, WithoutACredentialStoreTokensLiveForThisRunOnly)
{
    if (!qEnvironmentVariableIsSet("ZENDOR_EXPECT_NO_CREDENTIAL_STORE"))
        GTEST_SKIP() << "runs as its own test, without a session bus";
    const QString access = "access-" + QUuid::createUuid().toString(QUuid::Id128);
    test::MessageCapture messages;
    auto prefs = open();
    EXPECT_FALSE(prefs->tokensPersist());
    EXPECT_TRUE(messages.lines.join('\n').contains("kept for this run only"))
        << messages.lines.join('\n').toStdString();
    // The token is readable from this instance but may not fall back to the file. A second
    // instance in the same process doesn't see it either, so the value belongs to one instance and
    // is not shared.
    prefs->setAccessToken(access);
    EXPECT_EQ(prefs->accessToken(), access);
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(test::readAll(filePath()).contains(access.toUtf8()));
    EXPECT_EQ(open()->accessToken(), std::nullopt);
    EXPECT_FALSE(messages.lines.join('\n').contains(access));
}

// The edges logout meets: push token renewal and the root navigator.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Emitted by the test to let the waiting coroutine go on. As the class is declared in a .cpp
    // file, the .moc include at the end is needed to give the signal its body.
    void opened();
};

// Splits the renewal in two: started is set at once, and finished only after the gate opens.
// Started without finished therefore proves that the caller went on without waiting.
struct FakePushTokens : PushTokenRenewal {
    Gate gate;
    bool started = false;
    bool finished = false;
    QCoro::Task<> deletePushToken() override
    {
        started = true;
        co_await qCoro(&gate, &Gate::opened);
        finished = true;
    }
};

// Counts the calls, so that a second trip to the login page would be noticed as well.
struct FakeNavigator : LogoutNavigator {
    int calls = 0;
    void showLoginPageOnly() override { ++calls; }
};

TEST_F(AppPreferencesTest, LogoutRemovesTheSignInKeysAndKeepsTheRest)
{
    if (qEnvironmentVariableIsSet("ZENDOR_EXPECT_NO_CREDENTIAL_STORE"))
        GTEST_SKIP();
    auto prefs = open();
    prefs->setAccessToken(QStringLiteral("a"));
    prefs->setRefreshToken(QStringLiteral("r"));
    prefs->setLoggedIn();
    prefs->setNewUser(true);
    // These keys belong to the account, so they need the stamp of the current session; the plain
    // setters would throw.
    for (const QString& name :
         {preference_keys::userDetails, preference_keys::walletInfo, preference_keys::reviewPositions})
        prefs->setForAccount(AccountSession::current(), name, QStringLiteral("{}"));
    prefs->setFirebaseToken(QStringLiteral("{}"));
    prefs->setForAccount(AccountSession::current(), preference_keys::offlineExamResults,
                         QStringList{QStringLiteral("{}")});
    // Not one of the account's keys: the plain setter accepts it, and logout leaves it in place.
    prefs->setStringList(preference_keys::tempOnlineExamAnswer, {QStringLiteral("{}")});
    prefs->setFirebaseTokenSendError(true);
    // From here on each value differs from its default, such as 16.0 against 13.0 or dark against
    // light. A setting that logout removed by mistake would fall back to the default and be
    // noticed.
    prefs->setFirstTimeInApp(false);
    prefs->setTestTypeFace(QStringLiteral("Nazanin"));
    prefs->setTestFontSize(16.0);
    prefs->setTestImageSize(2);
    prefs->setAppTheme(ThemeMode::dark);

    const auto push = std::make_shared<FakePushTokens>();
    const auto navigator = std::make_shared<FakeNavigator>();
    logout(*prefs, {push, navigator});

    // Checked without returning to the event loop, so logout must have started the renewal, called
    // the navigator and cleared the readable values by the time it returns.
    EXPECT_TRUE(push->started);
    EXPECT_FALSE(push->finished) << "the push token renewal is not awaited";
    EXPECT_EQ(navigator->calls, 1);
    EXPECT_FALSE(prefs->isLoggedIn());
    for (const QString& name :
         {preference_keys::accessToken, preference_keys::refreshToken, preference_keys::userDetails,
          preference_keys::walletInfo, preference_keys::firebaseToken, preference_keys::reviewPositions})
        EXPECT_EQ(prefs->getString(name), std::nullopt) << name.toStdString();
    EXPECT_EQ(prefs->getStringList(preference_keys::offlineExamResults), std::nullopt);
    EXPECT_FALSE(prefs->containsKey(preference_keys::isNewUser));

    EXPECT_FALSE(prefs->firstTimeInApp()) << "the next start goes to the login page";
    // The send error flag stays although the push token it goes with is removed.
    EXPECT_TRUE(prefs->firebaseTokenSendError());
    EXPECT_TRUE(prefs->getStringList(preference_keys::tempOnlineExamAnswer).has_value());
    EXPECT_EQ(prefs->testTypeFace(), "Nazanin");
    EXPECT_EQ(prefs->testFontSize(), 16.0);
    EXPECT_EQ(prefs->testImageSize(), 2);
    EXPECT_EQ(prefs->appTheme(), ThemeMode::dark);

    // The values are gone from the store at once, but the file follows later and has to be polled.
    ASSERT_TRUE(test::eventually([&] { return !test::readAll(filePath()).contains("walletInfo"); }));
    EXPECT_EQ(open()->accessToken(), std::nullopt) << "the credential store dropped the token too";
    // The renewal must still be alive after logout has returned: once the gate opens, it runs to
    // its end.
    emit push->gate.opened();
    EXPECT_TRUE(test::eventually([&] { return push->finished; }));
}

} // namespace
} // namespace zendor

#include "app_preferences_test.moc"
