#include "core/storage/account_storage.h"

#include "core/base/detached_task.h"
#include "core/base/json.h"
#include "core/base/private_files.h"
#include "core/base/whole_file.h"
#include "core/storage/app_preferences.h"
#include "core/utils/digits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zendor {
namespace {

constexpr qsizetype kNumberDigits = 10;

// Names no number: the folder of an account tells nothing of whose it is.
QString accountKey(const QString& number)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayLiteral("zendor-account:") + number.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(24));
}

QString joined(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

// What an account leaves in the shared preferences, kept under a key of its own while it is
// signed out (the logout clears the shared one) and put back when it signs in again.
struct KeptPreference {
    QString key;
    QString ownPrefix;
    bool isList;
};

const KeptPreference kKeptPreferences[] = {
    {preference_keys::reviewPositions, QStringLiteral("accountReviewPositions."), false},
    {preference_keys::offlineExamResults, QStringLiteral("accountOfflineExamResults."), true},
};

// Copies the value at from to to; false when from holds nothing (or a value of another kind,
// which is logged and left where it is). With a session, to is one of the account's own keys and
// is written through that session's check.
bool copyPreference(AppPreferences& preferences, const QString& from, const QString& to, bool isList,
                    std::optional<AccountSession::Stamp> session = std::nullopt)
{
    const auto write = [&](PreferenceValue value) {
        if (session)
            preferences.setForAccount(*session, to, std::move(value));
        else if (isList)
            preferences.setStringList(to, std::get<QStringList>(value));
        else
            preferences.setString(to, std::get<QString>(value));
    };
    try {
        if (isList) {
            const std::optional<QStringList> value = preferences.getStringList(from);
            if (value)
                write(*value);
            return value.has_value();
        }
        const std::optional<QString> value = preferences.getString(from);
        if (value)
            write(*value);
        return value.has_value();
    } catch (const PreferenceTypeError& error) {
        qWarning("Accounts: %s is not kept across the logout: %s", qUtf8Printable(from), error.what());
        return false;
    }
}

} // namespace

QString accountNumber(const QString& phone)
{
    QString digits;
    for (const QChar c : toLatinDigits(phone)) {
        if (c.isDigit())
            digits.append(c);
        else if (!c.isSpace() && c != u'+' && c != u'-')
            return {};
    }
    if (digits.startsWith(QLatin1String("0098")))
        digits.remove(0, 4);
    else if (digits.startsWith(QLatin1String("98")) && digits.size() == kNumberDigits + 2)
        digits.remove(0, 2);
    else if (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.size() == kNumberDigits ? digits : QString();
}

namespace {

AccountStorage::Folders inDocuments(const QString& documents)
{
    return {
        .documents = documents,
        .data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        .cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
    };
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

AccountStorage::Folders AccountStorage::defaultFolders(const QString& documents)
{
    if (!documents.isEmpty())
        return inDocuments(documents);
#ifdef Q_OS_WIN
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    Folders folders = inDocuments(local);
    folders.accounts = joined(local, QStringLiteral("accounts"));
    return folders;
#else
    return inDocuments(documentsFolder());
#endif
}

std::optional<AccountStorage::Folders> AccountStorage::earlierFolders(const QString& documents)
{
#ifdef Q_OS_WIN
    if (documents.isEmpty())
        return inDocuments(documentsFolder());
#endif
    Q_UNUSED(documents)
    return std::nullopt;
}

AccountStorage::AccountStorage(AppPreferences& preferences, Folders folders)
    : preferences_(preferences), folders_(std::move(folders))
{
    adoptStoredProfileNumber();
}

// The profile is read by hand: only its "phone" matters here, and a profile that cannot be
// read names nobody.
QString AccountStorage::storedProfileNumber() const
{
    const std::optional<QString> profile = preferences_.getString(preference_keys::userDetails);
    const Json details = profile ? json::parseOrDiscarded(profile->toStdString()) : Json();
    const Json* phone = details.is_object() ? json::presentValue(details, "phone") : nullptr;
    return phone && phone->is_string() ? accountNumber(json::toQString(*phone)) : QString();
}

void AccountStorage::adoptStoredProfileNumber()
{
    if (!preferences_.isLoggedIn() || account())
        return;
    const QString number = storedProfileNumber();
    if (number.isEmpty())
        return;
    decideLegacyOwner(accountKey(number));
    preferences_.setForAccount(AccountSession::current(), preference_keys::signedInAccount, number);
}

std::optional<QString> AccountStorage::account() const
{
    if (!preferences_.isLoggedIn())
        return std::nullopt;
    const QString number = accountNumber(preferences_.getString(preference_keys::signedInAccount).value_or(QString()));
    if (number.isEmpty())
        return std::nullopt;
    return number;
}

QString AccountStorage::legacyFolder(Area area) const
{
    switch (area) {
    case Area::questionBank:
        return folders_.documents;
    case Area::profilePhotos:
        return joined(folders_.data, QStringLiteral("profile_photo"));
    case Area::questionImages:
        return joined(folders_.data, QStringLiteral("question_images"));
    case Area::imageCache:
        return joined(folders_.cache, QStringLiteral("Zendor"));
    }
    return {};
}

QString AccountStorage::accountsFolder() const
{
    return folders_.accounts;
}

QString AccountStorage::ownFolder(Area area, const QString& key) const
{
    const QString accounts = accountsFolder();
    if (accounts.isEmpty() && area != Area::imageCache)
        return {};
    switch (area) {
    case Area::questionBank:
        return joined(accounts, key);
    case Area::profilePhotos:
        return joined(joined(accounts, key), QStringLiteral("profile_photo"));
    case Area::questionImages:
        return joined(joined(accounts, key), QStringLiteral("question_images"));
    case Area::imageCache:
        return joined(joined(joined(folders_.cache, QStringLiteral("accounts")), key), QStringLiteral("Zendor"));
    }
    return {};
}

QString AccountStorage::folder(Area area) const
{
    if (!preferences_.isLoggedIn())
        return {};
    const std::optional<QString> number = account();
    if (!number)
        return legacyFolder(area); // signed in before accounts had folders of their own
    const QString key = accountKey(*number);
    if (recordedLegacyOwner() == key)
        return legacyFolder(area);
    return ownFolder(area, key);
}

QString AccountStorage::preparedFolder(Area area) const
{
    QString path = folder(area);
    if (path.isEmpty() || !preparePrivateFolder(path))
        return {};
    return path;
}

QString AccountStorage::legacyOwnerFile() const
{
    return accountsFolder().isEmpty() ? QString() : joined(accountsFolder(), QStringLiteral("legacy-owner"));
}

std::optional<QString> AccountStorage::recordedLegacyOwner() const
{
    if (!legacyOwner_) {
        QFile file(legacyOwnerFile());
        legacyOwner_ = file.open(QIODevice::ReadOnly) ? std::optional(QString::fromLatin1(file.readAll().trimmed()))
                                                      : std::nullopt;
    }
    return *legacyOwner_;
}

bool AccountStorage::legacyDataExists() const
{
    return QFile::exists(joined(folders_.documents, QStringLiteral("db.sqlite"))) ||
           QDir(legacyFolder(Area::profilePhotos)).exists() || QDir(legacyFolder(Area::questionImages)).exists();
}

// Once per installation: the data kept before accounts had folders of their own goes to the
// first account that signs in. An installation without such data records nobody, and so does
// an empty key.
void AccountStorage::decideLegacyOwner(const QString& key) const
{
    if (recordedLegacyOwner())
        return;
    const QString file = legacyOwnerFile();
    if (file.isEmpty() || !preparePrivateFolder(QFileInfo(file).path()))
        return;
    const QString owner = legacyDataExists() ? key : QString();
    if (const std::optional<FileWriteFailure> failure = writeWholeFile(file, owner.toLatin1())) {
        // Undecided, so asked again at the next sign-in or logout.
        qWarning("The owner of the data kept before accounts could not be recorded: %s", qPrintable(failure->reason));
        return;
    }
    legacyOwner_ = std::optional(owner);
}

void AccountStorage::signIn(const QString& phone)
{
    const QString number = accountNumber(phone);
    if (number.isEmpty())
        return;
    const QString key = accountKey(number);
    decideLegacyOwner(key);
    const AccountSession::Stamp session = AccountSession::current();
    preferences_.setForAccount(session, preference_keys::signedInAccount, number);
    for (const KeptPreference& kept : kKeptPreferences) {
        const QString own = kept.ownPrefix + key;
        if (copyPreference(preferences_, own, kept.key, kept.isList, session))
            startDetached(preferences_.removeKey(own));
    }
}

void AccountStorage::signOut()
{
    if (!preferences_.isLoggedIn())
        return;
    // A session without a number used the shared data: it stays the account's that the stored
    // profile names by now, else nobody's, never the next account's to sign in.
    const QString number = account().value_or(storedProfileNumber());
    if (number.isEmpty()) {
        decideLegacyOwner(QString());
        return;
    }
    const QString key = accountKey(number);
    decideLegacyOwner(key);
    for (const KeptPreference& kept : kKeptPreferences)
        copyPreference(preferences_, kept.key, kept.ownPrefix + key, kept.isList);
}

std::function<QString()> accountFolder(std::shared_ptr<const AccountStorage> accounts, AccountStorage::Area area)
{
    return [accounts = std::move(accounts), area] { return accounts->folder(area); };
}

} // namespace zendor
