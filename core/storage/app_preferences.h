#pragma once

#include "core/base/theme_mode.h"
#include "core/storage/account_session.h"
#include "core/storage/preference_value.h"
#include "core/storage/preferences_file_store.h"
#include "core/storage/secret_store.h"
#include "core/storage/set_aside_files.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace zendor {

namespace preference_keys {
inline const QString accessToken = QStringLiteral("accessToken");
inline const QString refreshToken = QStringLiteral("refreshToken");
inline const QString isLoggedIn = QStringLiteral("isLoggedIn");
inline const QString isNewUser = QStringLiteral("isNewUser");
inline const QString userDetails = QStringLiteral("userDetails");
inline const QString walletInfo = QStringLiteral("walletInfo");
inline const QString firebaseToken = QStringLiteral("firebaseToken");
inline const QString firebaseTokenSendError = QStringLiteral("firebaseTokenSendError");
inline const QString firstTimeInApp = QStringLiteral("firstTimeInApp");
inline const QString reviewPositions = QStringLiteral("reviewPositions");
inline const QString offlineExamResults = QStringLiteral("offlineExamResults");
inline const QString tempOnlineExamAnswer = QStringLiteral("tempOnlineExamAnswer");
inline const QString tempOnlineExamAnswerOwner = QStringLiteral("tempOnlineExamAnswerOwner");
inline const QString testTypeFace = QStringLiteral("testTypeFace");
inline const QString testFontSize = QStringLiteral("testFontSize");
inline const QString testImageSize = QStringLiteral("testImageSize");
inline const QString appTheme = QStringLiteral("appTheme");
// The signed-in account's number (accountNumber), written at sign-in, removed at logout.
inline const QString signedInAccount = QStringLiteral("signedInAccount");
// What the signed-in account keeps: written only through AppPreferences::setForAccount, removed
// at logout.
inline const std::array<QString, 5> accountKeys{userDetails, walletInfo, reviewPositions, offlineExamResults,
                                                signedInAccount};
} // namespace preference_keys

// The kept answers of online exams live in a file of their own beside the preferences, so a
// preferences file that cannot be read cannot take them with it.
inline const QString keptAnswersFileName = QStringLiteral("kept-exam-answers.json");

// What the user is told of the preferences file set aside at start (the answers sentence only
// while the kept answers' file was read), and of the kept answers' file.
inline const QString kUnreadablePreferencesTitle = QStringLiteral("تنظیمات برنامه");
inline const QString kUnreadablePreferencesMessage = QStringLiteral("فایل تنظیمات برنامه خراب بود و کنار گذاشته شد. "
                                                                    "تنظیمات از نو شروع شد و "
                                                                    "باید دوباره وارد حساب خود شوید.");
inline const QString kKeptAnswersStayMessage =
    QStringLiteral("پاسخ‌های ذخیره‌شده‌ی آزمون‌ها "
                   "سر جای خود هستند.");
inline const QString kUnreadableKeptAnswersTitle =
    QStringLiteral("پاسخ‌های ذخیره‌شده‌ی آزمون‌ها");
inline const QString kUnreadableKeptAnswersMessage =
    QStringLiteral("فایل پاسخ‌های ذخیره‌شده‌ی آزمون‌ها "
                   "خراب بود و کنار گذاشته شد. "
                   "پاسخ‌هایی که هنوز فرستاده نشده بودند "
                   "از دست رفتند.");
// What the user is told when a change of theirs could not be written (under the title of the
// file's notice above); the change stays in memory and goes with the next write.
inline const QString kUnsavedForLackOfSpaceMessage = QStringLiteral("آخرین تغییرات روی دستگاه ذخیره نشد، "
                                                                    "چون فضای خالی کافی نیست. "
                                                                    "کمی فضا آزاد کنید تا با تغییر بعدی ذخیره شوند.");
inline const QString kUnsavedMessage = QStringLiteral("آخرین تغییرات روی دستگاه ذخیره نشد، "
                                                      "چون نوشتن فایل ممکن نبود.");

// The application's one access to its preferences, with an in-memory cache
// in front of the stores. Every key that was read or written this run is
// cached (a read's default included); containsKey alone asks the store.
// The two tokens live in the credential store, the kept online exam answers
// in their own file (keptAnswersFileName), every other key in the preferences
// file.
class AppPreferences {
public:
    struct Options {
        QString filePath;
        QString credentialService = QStringLiteral("Zendor");
        std::chrono::milliseconds credentialReadTimeout = SecretStore::defaultReadTimeout;
    };

    // What the start found of the sign-in. Signed in means a stored refresh token: a flag
    // without one is a sign-in the credential store did not keep (`lost`, and the flag is
    // removed, the account's data kept), or one it could not be asked for (`unreadable`, and
    // nothing is changed until the store answers or the user signs in again).
    enum class SignInAtStart { signedOut, kept, lost, unreadable };

    static QCoro::Task<std::shared_ptr<AppPreferences>> initPreferences(Options options);

    bool containsKey(const QString& key) const;

    std::optional<QString> getString(const QString& key, std::optional<QString> defaultValue = std::nullopt);
    bool getBool(const QString& key, bool defaultValue = false);
    std::optional<QStringList> getStringList(const QString& key);
    qint64 getInt(const QString& key, qint64 defaultValue);
    double getDouble(const QString& key, double defaultValue);

    // Cached at once; the store write is started, not awaited. The account's keys
    // (preference_keys::accountKeys) are refused here (std::logic_error): see setForAccount.
    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setStringList(const QString& key, const QStringList& value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);

    // The one way to write one of the account's keys, for work begun in `session`: once a logout
    // has ended that session nothing is written (logged) and false is given, so an answer that
    // comes late never lands after its account's logout, nor in the next account's session.
    bool setForAccount(AccountSession::Stamp session, const QString& key, PreferenceValue value);

    // Out of the cache at once; completes when the store has dropped it.
    QCoro::Task<> removeKey(QString key);

    // Typed accessors. The setters marked "must be present" throw
    // std::invalid_argument for an absent value.
    std::optional<QString> accessToken();
    void setAccessToken(const std::optional<QString>& token); // must be present
    std::optional<QString> refreshToken();
    void setRefreshToken(const std::optional<QString>& token); // must be present
    bool isLoggedIn();
    void setLoggedIn();
    void setNewUser(bool isNew);
    std::optional<QString> firebaseToken();
    void setFirebaseToken(const QString& token);
    bool firebaseTokenSendError();
    void setFirebaseTokenSendError(bool failed);
    bool firstTimeInApp();
    void setFirstTimeInApp(bool first);
    QString testTypeFace();
    void setTestTypeFace(const std::optional<QString>& face); // must be present
    double testFontSize();
    void setTestFontSize(std::optional<double> size); // must be present
    qint64 testImageSize();
    void setTestImageSize(std::optional<qint64> size); // must be present
    ThemeMode appTheme();
    void setAppTheme(ThemeMode mode);

    // Whether the tokens outlive this run (false without a credential store, or once it refused one).
    bool tokensPersist() const { return secrets_->isPersistent(); }
    SignInAtStart signInAtStart() const { return signInAtStart_; }
    // Asks the credential store for the tokens again, and decides anew.
    QCoro::Task<SignInAtStart> readSignInAgain();

    // Writes pending file changes now (the file stores also do so themselves).
    bool flush();
    // The same for the one file that holds key: whether that key's changes are on disk.
    bool flushFileOf(const QString& key);

    // The files of this run set aside as unreadable, or not written, to be told to the user: the
    // preferences file and the kept answers' file report there when they are opened and when a
    // write fails, and the other stores of the run (the question bank) report there too.
    const std::shared_ptr<SetAsideFiles>& setAsideFiles() const { return setAsideFiles_; }
    // Waits for the token changes still on their way to the credential store (done on quit too).
    bool finishPendingSecretChanges(std::chrono::milliseconds limit = SecretStore::quitDrainLimit)
    {
        return secrets_->finishPendingJobs(limit);
    }

private:
    AppPreferences(std::unique_ptr<PreferencesFileStore> file, std::unique_ptr<PreferencesFileStore> keptAnswers,
                   std::unique_ptr<SecretStore> secrets);

    static bool isSecret(const QString& key);
    static bool isKeptAnswer(const QString& key);
    static bool isAccountKey(const QString& key);
    PreferencesFileStore& fileFor(const QString& key) const;
    void moveKeptAnswersOutOfThePreferences();
    void decideSignInAtStart();
    void reportFilesSetAside();
    void tellOfFailedWrites(PreferencesFileStore& store, const QString& title);
    std::optional<PreferenceValue> cachedOrStored(const QString& key, std::optional<PreferenceValue> defaultValue);
    void write(const QString& key, PreferenceValue value);
    void store(const QString& key, PreferenceValue value);

    template <class T>
    std::optional<T> read(const QString& key, const char* kindName, std::optional<PreferenceValue> defaultValue);

    std::unique_ptr<PreferencesFileStore> file_;
    std::unique_ptr<PreferencesFileStore> keptAnswers_;
    std::unique_ptr<SecretStore> secrets_;
    const std::shared_ptr<SetAsideFiles> setAsideFiles_ = std::make_shared<SetAsideFiles>();
    QHash<QString, std::optional<PreferenceValue>> cache_;
    SignInAtStart signInAtStart_ = SignInAtStart::signedOut;
};

} // namespace zendor
