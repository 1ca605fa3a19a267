/*
 * Keeps the preferences behind one cache and sends each key to the store that holds it: the two
 * tokens to the credential store, the kept exam answers to their own file, the rest to the
 * preferences file. A typed getter goes through read and cachedOrStored; a typed setter goes
 * through write, or the caller uses setForAccount for account keys, and both then call store.
 * initPreferences comes first, since it opens the stores, moves answers still held in the
 * preferences file and decides the sign-in, which readSignInAgain can decide anew.
 */
#include "core/storage/app_preferences.h"

#include "core/base/detached_task.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace zendor {
namespace {

// isSecret and isKeptAnswer compare with entries 0 and 1 by hand, so a third entry in either array
// needs its check extended too, or the key would be routed to the preferences file.
const std::array<QString, 2> tokenKeys{preference_keys::accessToken, preference_keys::refreshToken};
const std::array<QString, 2> keptAnswerKeys{preference_keys::tempOnlineExamAnswer,
                                            preference_keys::tempOnlineExamAnswerOwner};

// Turns an absent value into std::invalid_argument naming the key, before the setter that called
// it has touched the cache or a store.
template <class T>
T required(const std::optional<T>& value, const QString& key)
{
    if (!value)
        throw std::invalid_argument("A value must be given for the preference " + key.toStdString());
    return *value;
}

} // namespace

// A coroutine because opening the credential store is awaited; options is taken by value so that
// it outlives that suspension.
QCoro::Task<std::shared_ptr<AppPreferences>> AppPreferences::initPreferences(Options options)
{
    if (options.filePath.isEmpty()) {
        options.filePath = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                               .filePath(QStringLiteral("preferences.json"));
    }
    auto file = std::make_unique<PreferencesFileStore>(options.filePath);
    // Derived from the preferences path, so a caller that gives its own filePath gets the answers
    // file in that same directory.
    auto keptAnswers =
        std::make_unique<PreferencesFileStore>(QFileInfo(options.filePath).absoluteDir().filePath(keptAnswersFileName));
    QStringList secretNames(tokenKeys.begin(), tokenKeys.end());
    auto secrets =
        co_await SecretStore::open(options.credentialService, std::move(secretNames), options.credentialReadTimeout);
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<AppPreferences> preferences(
        new AppPreferences(std::move(file), std::move(keptAnswers), std::move(secrets)));
    preferences->decideSignInAtStart();
    co_return preferences;
}

// Sorts the start into one of four cases from the login flag, the refresh token and whether the
// credential store answered. Only the last case, lost, changes anything stored.
void AppPreferences::decideSignInAtStart()
{
    if (!isLoggedIn()) {
        signInAtStart_ = SignInAtStart::signedOut;
        return;
    }
    // Asked of the secret store directly, not through refreshToken(), which would cache an absent
    // token and keep giving it after the store has answered.
    const std::optional<QString> refresh = secrets_->value(preference_keys::refreshToken);
    // An empty token counts as none, so a flag with an empty refresh token goes on to the checks
    // below.
    if (refresh && !refresh->isEmpty()) {
        signInAtStart_ = SignInAtStart::kept;
        return;
    }
    // Must come before the lost case: silence does not prove that the token is gone, and the flag
    // has to stay true for readSignInAgain to have something to decide.
    if (!secrets_->readsAnswered()) {
        qWarning("Signed in, but the credential store did not answer for the tokens: the sign-in waits for it");
        signInAtStart_ = SignInAtStart::unreadable;
        return;
    }
    qWarning("Signed in, but the credential store holds no refresh token: signed out, the account's data kept");
    signInAtStart_ = SignInAtStart::lost;
    // Written at once, not removed: nothing may still await the file once this run moves on.
    setBool(preference_keys::isLoggedIn, false);
}

// Runs on this object after the wait, so the caller has to keep the AppPreferences alive until the
// task completes. After a start that was lost it gives signedOut, because the flag is false by
// then.
QCoro::Task<AppPreferences::SignInAtStart> AppPreferences::readSignInAgain()
{
    QStringList secretNames(tokenKeys.begin(), tokenKeys.end());
    co_await secrets_->readAgain(secretNames);
    // What was read while the store was silent is no answer of the store's.
    for (const QString& key : secretNames)
        cache_.remove(key);
    decideSignInAtStart();
    co_return signInAtStart_;
}

// The failure handlers are connected first because moving the answers may already write a file,
// and a failure there has to find its listener.
AppPreferences::AppPreferences(std::unique_ptr<PreferencesFileStore> file,
                               std::unique_ptr<PreferencesFileStore> keptAnswers, std::unique_ptr<SecretStore> secrets)
    : file_(std::move(file)), keptAnswers_(std::move(keptAnswers)), secrets_(std::move(secrets))
{
    tellOfFailedWrites(*file_, kUnreadablePreferencesTitle);
    tellOfFailedWrites(*keptAnswers_, kUnreadableKeptAnswersTitle);
    moveKeptAnswersOutOfThePreferences();
    reportFilesSetAside();
}

// Once per run of failures: a full disk fails every later change too, and each would say the
// same. A write that succeeds again ends the run.
void AppPreferences::tellOfFailedWrites(PreferencesFileStore& store, const QString& title)
{
    // Shared by both handlers below. For the results failed, failed, saved, failed the user is
    // told at the first and the fourth.
    auto told = std::make_shared<bool>(false);
    QObject::connect(&store, &PreferencesFileStore::saved, &store, [told](bool ok) {
        if (ok)
            *told = false;
    });
    // The handler holds the notice board itself rather than this object, and the store as context
    // ends the connection together with the store.
    QObject::connect(&store, &PreferencesFileStore::writeFailed, &store,
                     [told, title, board = setAsideFiles_](const FileWriteFailure& failure) {
                         if (std::exchange(*told, true))
                             return;
                         board->report({title, failure.diskFull ? kUnsavedForLackOfSpaceMessage : kUnsavedMessage});
                     });
}

// The settings and the sign-in went with the preferences file, the unsent answers with theirs.
void AppPreferences::reportFilesSetAside()
{
    // With only the preferences file set aside, its notice adds that the answers are still there;
    // with both set aside that sentence is left out and a second notice follows.
    const bool answersLost = keptAnswers_->wasSetAside();
    if (file_->wasSetAside()) {
        setAsideFiles_->report({kUnreadablePreferencesTitle,
                                answersLost ? kUnreadablePreferencesMessage
                                            : kUnreadablePreferencesMessage + u' ' + kKeptAnswersStayMessage});
    }
    if (answersLost)
        setAsideFiles_->report({kUnreadableKeptAnswersTitle, kUnreadableKeptAnswersMessage});
}

// Earlier versions kept the answers in the preferences file. They leave it only once their
// own file holds them.
void AppPreferences::moveKeptAnswersOutOfThePreferences()
{
    bool moved = false;
    for (const QString& key : keptAnswerKeys) {
        const std::optional<PreferenceValue> old = file_->value(key);
        // An answer already in the new file wins, so an old copy left in the preferences never
        // overwrites it.
        if (!old || keptAnswers_->contains(key))
            continue;
        keptAnswers_->set(key, *old);
        moved = true;
    }
    // If the new file could not be written, the old copies stay in the preferences file, and the
    // next start finds them there again.
    if (moved && !keptAnswers_->saveNow())
        return;
    for (const QString& key : keptAnswerKeys) {
        // Started without waiting, since this runs inside the constructor, which cannot await.
        if (file_->contains(key))
            startDetached(file_->remove(key));
    }
}

bool AppPreferences::isSecret(const QString& key)
{
    return key == tokenKeys[0] || key == tokenKeys[1];
}

bool AppPreferences::isKeptAnswer(const QString& key)
{
    return key == keptAnswerKeys[0] || key == keptAnswerKeys[1];
}

// Account keys can be written only with a session stamp; write and setForAccount use this check
// from opposite sides.
bool AppPreferences::isAccountKey(const QString& key)
{
    return std::ranges::find(preference_keys::accountKeys, key) != preference_keys::accountKeys.end();
}

// For keys that are not secret only: a token would fall through to the preferences file, so
// callers test isSecret first.
PreferencesFileStore& AppPreferences::fileFor(const QString& key) const
{
    return isKeptAnswer(key) ? *keptAnswers_ : *file_;
}

bool AppPreferences::containsKey(const QString& key) const
{
    return isSecret(key) ? secrets_->contains(key) : fileFor(key).contains(key);
}

bool AppPreferences::flush()
{
    // Saved into a variable first so that both files are attempted; a failure of one does not skip
    // the other, and the result is true only if both succeeded.
    const bool answersSaved = keptAnswers_->saveIfChanged();
    return file_->saveNow() && answersSaved;
}

// Gives true for a token without doing anything, as no file holds it; finishPendingSecretChanges
// is the wait for those.
bool AppPreferences::flushFileOf(const QString& key)
{
    return isSecret(key) || fileFor(key).saveNow();
}

// An absent result is cached as well, so a missing key is looked up once and then answered from
// memory until it is written or removed.
std::optional<PreferenceValue> AppPreferences::cachedOrStored(const QString& key,
                                                              std::optional<PreferenceValue> defaultValue)
{
    const auto cached = cache_.constFind(key);
    if (cached != cache_.constEnd())
        return *cached;
    std::optional<PreferenceValue> stored;
    if (isSecret(key)) {
        if (auto secret = secrets_->value(key))
            stored = *secret;
    } else {
        stored = fileFor(key).value(key);
    }
    std::optional<PreferenceValue> result = stored ? stored : std::move(defaultValue);
    // The default is cached like a stored value: with nothing stored, getInt(key, 3) followed by
    // getInt(key, 5) gives 3 both times. It is not written to the store.
    cache_.insert(key, result);
    return result;
}

// Gives nothing for an absent value but throws PreferenceTypeError for one of another type.
template <class T>
std::optional<T> AppPreferences::read(const QString& key, const char* kindName,
                                      std::optional<PreferenceValue> defaultValue)
{
    const std::optional<PreferenceValue> value = cachedOrStored(key, std::move(defaultValue));
    if (!value)
        return std::nullopt;
    // Matches the exact type held, with no conversion: a value held as qint64 and read through
    // getDouble throws.
    if (const T* typed = std::get_if<T>(&*value))
        return *typed;
    throw PreferenceTypeError(key, QString::fromLatin1(kindName), *value);
}

std::optional<QString> AppPreferences::getString(const QString& key, std::optional<QString> defaultValue)
{
    return read<QString>(key, "text", defaultValue ? std::optional<PreferenceValue>(*defaultValue) : std::nullopt);
}

bool AppPreferences::getBool(const QString& key, bool defaultValue)
{
    return *read<bool>(key, "bool", defaultValue);
}

std::optional<QStringList> AppPreferences::getStringList(const QString& key)
{
    return read<QStringList>(key, "list of texts", std::nullopt);
}

qint64 AppPreferences::getInt(const QString& key, qint64 defaultValue)
{
    return *read<qint64>(key, "integer", defaultValue);
}

double AppPreferences::getDouble(const QString& key, double defaultValue)
{
    return *read<double>(key, "real", defaultValue);
}

// The common way of the public setters. An account key is refused before the cache or a store
// changes.
void AppPreferences::write(const QString& key, PreferenceValue value)
{
    if (isAccountKey(key))
        throw std::logic_error("The preference " + key.toStdString() +
                               " is the account's: it is written with the session of the work (setForAccount)");
    store(key, std::move(value));
}

// The key is checked before the session, so a wrong key throws even after a logout. True means the
// value was accepted, not that it is on disk yet.
bool AppPreferences::setForAccount(AccountSession::Stamp session, const QString& key, PreferenceValue value)
{
    if (!isAccountKey(key))
        throw std::logic_error("The preference " + key.toStdString() + " is not the account's");
    if (!AccountSession::isCurrent(session)) {
        qInfo("Preferences: \"%s\" is not written, the account it was for has logged out", qPrintable(key));
        return false;
    }
    store(key, std::move(value));
    return true;
}

void AppPreferences::store(const QString& key, PreferenceValue value)
{
    if (!isSecret(key)) {
        // The cache takes a copy first, because the next line moves the value away.
        cache_.insert(key, value);
        fileFor(key).set(key, std::move(value));
        return;
    }
    // Checked before the cache is touched, so a refused value leaves the earlier token in place.
    const QString* text = std::get_if<QString>(&value);
    if (!text)
        throw std::invalid_argument("The preference " + key.toStdString() + " holds text only");
    // Copied, not moved: text points into value and is still needed for the secret store.
    cache_.insert(key, value);
    secrets_->set(key, *text);
}

void AppPreferences::setString(const QString& key, const QString& value)
{
    write(key, value);
}
void AppPreferences::setBool(const QString& key, bool value)
{
    write(key, value);
}
void AppPreferences::setStringList(const QString& key, const QStringList& value)
{
    write(key, value);
}
void AppPreferences::setInt(const QString& key, qint64 value)
{
    write(key, value);
}
void AppPreferences::setDouble(const QString& key, double value)
{
    write(key, value);
}

// The key is taken by value because a caller's string could be gone before the awaited removal
// ends.
QCoro::Task<> AppPreferences::removeKey(QString key)
{
    cache_.remove(key);
    if (isSecret(key))
        co_await secrets_->remove(key);
    else
        co_await fileFor(key).remove(key);
}

// Empty when no token is known, and that answer stays cached until setAccessToken, removeKey or
// readSignInAgain replaces it.
std::optional<QString> AppPreferences::accessToken()
{
    return getString(preference_keys::accessToken);
}
void AppPreferences::setAccessToken(const std::optional<QString>& token)
{
    setString(preference_keys::accessToken, required(token, preference_keys::accessToken));
}
std::optional<QString> AppPreferences::refreshToken()
{
    return getString(preference_keys::refreshToken);
}
void AppPreferences::setRefreshToken(const std::optional<QString>& token)
{
    setString(preference_keys::refreshToken, required(token, preference_keys::refreshToken));
}
// The stored flag alone. When signInAtStart() is unreadable this is still true although no refresh
// token could be read.
bool AppPreferences::isLoggedIn()
{
    return getBool(preference_keys::isLoggedIn, false);
}
void AppPreferences::setLoggedIn()
{
    setBool(preference_keys::isLoggedIn, true);
}
void AppPreferences::setNewUser(bool isNew)
{
    setBool(preference_keys::isNewUser, isNew);
}
std::optional<QString> AppPreferences::firebaseToken()
{
    return getString(preference_keys::firebaseToken);
}
void AppPreferences::setFirebaseToken(const QString& token)
{
    setString(preference_keys::firebaseToken, token);
}
bool AppPreferences::firebaseTokenSendError()
{
    return getBool(preference_keys::firebaseTokenSendError, false);
}
void AppPreferences::setFirebaseTokenSendError(bool failed)
{
    setBool(preference_keys::firebaseTokenSendError, failed);
}
// True while nothing is stored, so a fresh preferences file counts as a first start until
// setFirstTimeInApp(false).
bool AppPreferences::firstTimeInApp()
{
    return getBool(preference_keys::firstTimeInApp, true);
}
void AppPreferences::setFirstTimeInApp(bool first)
{
    setBool(preference_keys::firstTimeInApp, first);
}
QString AppPreferences::testTypeFace()
{
    return *getString(preference_keys::testTypeFace, QStringLiteral("Dana"));
}
void AppPreferences::setTestTypeFace(const std::optional<QString>& face)
{
    setString(preference_keys::testTypeFace, required(face, preference_keys::testTypeFace));
}
double AppPreferences::testFontSize()
{
    return getDouble(preference_keys::testFontSize, 13.0);
}
void AppPreferences::setTestFontSize(std::optional<double> size)
{
    setDouble(preference_keys::testFontSize, required(size, preference_keys::testFontSize));
}
qint64 AppPreferences::testImageSize()
{
    return getInt(preference_keys::testImageSize, 3);
}
void AppPreferences::setTestImageSize(std::optional<qint64> size)
{
    setInt(preference_keys::testImageSize, required(size, preference_keys::testImageSize));
}
// Kept as the mode's name in text, so setAppTheme and this getter depend on themeModeName and
// themeModeFromName agreeing. Without a stored name the theme is light.
ThemeMode AppPreferences::appTheme()
{
    const std::optional<QString> name = getString(preference_keys::appTheme);
    return name ? themeModeFromName(*name) : ThemeMode::light;
}
void AppPreferences::setAppTheme(ThemeMode mode)
{
    setString(preference_keys::appTheme, themeModeName(mode));
}

} // namespace zendor
