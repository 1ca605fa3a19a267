#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zendor {

class AppPreferences;

// The ten Latin digits that name an account: 0912…, 98912…, +98 912… and the same in Persian
// digits are one account ("9121234567"). Empty for a text that is no such number.
QString accountNumber(const QString& phone);

// Where each account keeps its files: the question bank, its pictures, the profile photo
// copies and the picture cache. Every account has folders of its own, named by a hash of
// its number, made as the owner's alone; the first account to sign in on an installation
// keeps the folders every account shared before, so its data stays where it was.
class AccountStorage {
public:
    enum class Area { questionBank, profilePhotos, questionImages, imageCache };

    struct Folders {
        QString documents; // the shared question bank's folder
        QString data; // the shared photo and picture copies' parent
        QString cache; // the shared picture cache's parent
        // Every account's own folders' parent: inside the documents folder unless told.
        QString accounts = documents.isEmpty() ? QString() : documents + QStringLiteral("/Zendor/accounts");
    };
    // The platform's folders; `documents` when given replaces the question bank's folder, with
    // the accounts' folders inside it. On Windows the question bank and the accounts live in the
    // local application data (%LOCALAPPDATA%\Zendor), as the preferences do: the Documents
    // folder is often synced to a cloud folder, mid-write, and cleaned up by hand.
    static Folders defaultFolders(const QString& documents = {});
    // Where an earlier version kept the question bank and the accounts, when that is elsewhere
    // (Windows: the Documents folder); none when no folder was given instead.
    static std::optional<Folders> earlierFolders(const QString& documents = {});

    // A session signed in before numbers were kept takes the stored profile's number here.
    AccountStorage(AppPreferences& preferences, Folders folders);

    // The signed-in account's number; none while signed out, or while signed in from before
    // numbers were kept with no stored profile to name it.
    std::optional<QString> account() const;
    // The area's folder for the signed-in account; empty while signed out. Not made here.
    QString folder(Area area) const;
    // The same, made (as the owner's alone) when missing; empty when it cannot be had.
    QString preparedFolder(Area area) const;

    // The account that has just signed in: its number is kept, and its review positions and
    // saved offline exam results come back as it left them at its last logout.
    void signIn(const QString& phone);
    // At the logout, before the account's keys go: its review positions and saved offline
    // exam results wait for its return, shown to no other account. A session without a number
    // settles the shared folders' owner here: the account its stored profile names by now, else
    // nobody.
    void signOut();

private:
    QString storedProfileNumber() const;
    void adoptStoredProfileNumber();
    QString accountsFolder() const;
    QString legacyFolder(Area area) const;
    QString ownFolder(Area area, const QString& key) const;
    QString legacyOwnerFile() const;
    std::optional<QString> recordedLegacyOwner() const;
    bool legacyDataExists() const;
    void decideLegacyOwner(const QString& key) const;

    AppPreferences& preferences_;
    const Folders folders_;
    // The record read once: none until read; inside, none while nobody is recorded.
    mutable std::optional<std::optional<QString>> legacyOwner_;
};

// The area's folder asked at each call, for services that keep their files per account.
std::function<QString()> accountFolder(std::shared_ptr<const AccountStorage> accounts, AccountStorage::Area area);

} // namespace zendor
