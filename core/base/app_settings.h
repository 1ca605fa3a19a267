#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace zendor {

// A settings file that is missing, unreadable or incomplete. The message
// names the file and what is wrong with it.
class SettingsError : public std::runtime_error {
public:
    SettingsError(const QString& path, const QString& reason);
};

struct FirebaseOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
};

struct ContactSettings {
    QString email;
    QString eitaaHandle;
    QString eitaaLink;
    QString telegramHandle;
    QString telegramLink;
    QString instagramHandle;
    QString instagramLink;
    QStringList supportPhones; // the first has its own row, the second sits under it
};

struct ConnectivitySettings {
    QStringList probeAddresses; // tried at once; the first that connects counts
    int probePort = 0;
    int probeTimeoutMs = 0; // 0: the operating system's own connect time-out
    QString reachabilitySite; // an https address whose home page answers 200
};

// Every value the application treats as a setting, read from one JSON file.
struct AppSettings {
    QString apiHost; // host[:port] of the REST backend
    QString extraCaCertificatesFile; // trusted besides the system roots; empty for none
    FirebaseOptions firebase;
    ContactSettings contact;
    QString webSite; // the product's web site, without a trailing slash
    QString companyName;
    QString rightsNotice;
    ConnectivitySettings connectivity;
    QString documentsFolder; // where db.sqlite lives; empty for the platform's folder
    QString preferencesFile; // empty for the per-user default
    QString developerLogFile; // empty for the per-user default
    QString credentialService; // the credential store's service for the tokens; empty for the application's own

    // The file named by ZENDOR_SETTINGS, else settings.json beside this library.
    static QString defaultPath();
    // Throws SettingsError.
    static AppSettings load(const QString& path);

    // The settings the process runs with, installed once at start-up.
    static void install(AppSettings settings);
    static const AppSettings& installed(); // throws std::logic_error before install
};

} // namespace zendor
