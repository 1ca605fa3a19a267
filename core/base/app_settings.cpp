/*
 * Turns one JSON settings file into an AppSettings value and holds the copy the process runs with.
 * Loading parses the text and walks it section by section through readers that know their dotted
 * path, so the first missing or malformed value ends the load with an exception naming it, which
 * load rewraps as a SettingsError with the file's path. Loading installs nothing: its result must
 * be passed to install before installed can hand out a reference.
 */
#include "core/base/app_settings.h"

#include "core/base/json.h"
#include "core/os/os.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

namespace zendor {
namespace {

// Reads one section of the file, naming the path of whatever is wrong.
class SettingsReader {
public:
    SettingsReader(const Json& object, QString where) : object_(object), where_(std::move(where)) {}

    SettingsReader section(const char* key) const
    {
        return SettingsReader(valueOf(key, Json::value_t::object, "an object"), pathOf(key));
    }

    QString text(const char* key) const
    {
        return QString::fromStdString(valueOf(key, Json::value_t::string, "a text").get<std::string>());
    }

    // Trimming serves only the emptiness test; the value is returned with its spaces intact.
    QString nonEmptyText(const char* key) const
    {
        QString value = text(key);
        if (value.trimmed().isEmpty())
            throw std::invalid_argument(pathOf(key).toStdString() + " must not be empty");
        return value;
    }

    int integer(const char* key, int minimum, int maximum) const
    {
        // A missing key becomes a null value here, so it is reported as not being a whole number
        // rather than as missing.
        const Json& value = object_.contains(key) ? object_.at(key) : Json();
        if (!value.is_number_integer())
            throw std::invalid_argument(pathOf(key).toStdString() + " must be a whole number");
        // The range is checked before narrowing to int: 4294967376 cast first would become 80 and
        // pass as a port.
        const auto number = value.get<long long>();
        if (number < minimum || number > maximum)
            throw std::invalid_argument(pathOf(key).toStdString() + " is out of range");
        return static_cast<int>(number);
    }

    // An empty list is accepted; a caller that needs entries checks for itself, as parse does for
    // probeAddresses.
    QStringList texts(const char* key) const
    {
        QStringList list;
        for (const Json& item : valueOf(key, Json::value_t::array, "a list of texts")) {
            if (!item.is_string())
                throw std::invalid_argument(pathOf(key).toStdString() + " must be a list of texts");
            list << QString::fromStdString(item.get<std::string>());
        }
        return list;
    }

private:
    // Within the section "connectivity", the key "probePort" gives "connectivity.probePort"; the
    // root reader has an empty path, so its keys stand alone.
    QString pathOf(const char* key) const { return where_.isEmpty() ? QString::fromUtf8(key) : where_ + u'.' + key; }

    const Json& valueOf(const char* key, Json::value_t kind, const char* kindName) const
    {
        if (!object_.contains(key))
            throw std::invalid_argument(pathOf(key).toStdString() + " is missing");
        const Json& value = object_.at(key);
        if (value.type() != kind)
            throw std::invalid_argument(pathOf(key).toStdString() + " must be " + kindName);
        return value;
    }

    // Refers into the parsed tree instead of copying it, so the root must outlive each reader, as
    // it does during parse.
    const Json& object_;
    QString where_;
};

// Returns the text as written, less one trailing slash, so that paths can be appended with a slash
// of their own.
QString requireHttpsUrl(const QString& value, const char* name)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw std::invalid_argument(std::string(name) + " must be an https address");
    return value.endsWith(u'/') ? value.chopped(1) : value;
}

AppSettings parse(const Json& root)
{
    if (!root.is_object())
        throw std::invalid_argument("the file must hold one JSON object");
    const SettingsReader file(root, QString());
    AppSettings s;

    const SettingsReader api = file.section("api");
    s.apiHost = api.nonEmptyText("host");
    // The slash needs its own test, since a host followed by a path would still form a valid URL.
    // A port is allowed, but one above 65535 makes the URL invalid.
    if (!QUrl(QStringLiteral("https://") + s.apiHost + u'/', QUrl::StrictMode).isValid() || s.apiHost.contains(u'/'))
        throw std::invalid_argument("api.host must be a host name with an optional port");
    s.extraCaCertificatesFile = api.text("extraCaCertificatesFile");

    const SettingsReader firebase = file.section("firebase");
    // Filled by position in the declaration order of FirebaseOptions. All fields are QString, so
    // swapping two of them would compile without complaint.
    s.firebase = {firebase.nonEmptyText("apiKey"), firebase.nonEmptyText("appId"),
                  firebase.nonEmptyText("messagingSenderId"), firebase.nonEmptyText("projectId"),
                  firebase.nonEmptyText("authDomain")};

    const SettingsReader contact = file.section("contact");
    s.contact = {contact.text("email"),          contact.text("eitaaHandle"),   contact.text("eitaaLink"),
                 contact.text("telegramHandle"), contact.text("telegramLink"),  contact.text("instagramHandle"),
                 contact.text("instagramLink"),  contact.texts("supportPhones")};

    s.webSite = requireHttpsUrl(file.nonEmptyText("webSite"), "webSite");
    const SettingsReader company = file.section("company");
    s.companyName = company.text("name");
    s.rightsNotice = company.text("rightsNotice");

    const SettingsReader connectivity = file.section("connectivity");
    s.connectivity.probeAddresses = connectivity.texts("probeAddresses");
    if (s.connectivity.probeAddresses.isEmpty())
        throw std::invalid_argument("connectivity.probeAddresses must not be empty");
    for (const QString& address : s.connectivity.probeAddresses) {
        // QHostAddress parses literal addresses without a name lookup, so a host name comes out
        // null and is refused.
        if (QHostAddress(address).isNull())
            throw std::invalid_argument("connectivity.probeAddresses holds \"" + address.toStdString() +
                                        "\", which is not an IP address");
    }
    s.connectivity.probePort = connectivity.integer("probePort", 1, 65535);
    s.connectivity.probeTimeoutMs = connectivity.integer("probeTimeoutMs", 0, 600'000);
    s.connectivity.reachabilitySite =
        requireHttpsUrl(connectivity.nonEmptyText("reachabilitySite"), "connectivity.reachabilitySite");

    // These four keys must be present, but their texts may be empty.
    const SettingsReader storage = file.section("storage");
    s.documentsFolder = storage.text("documentsFolder");
    s.preferencesFile = storage.text("preferencesFile");
    s.developerLogFile = storage.text("developerLogFile");
    s.credentialService = storage.text("credentialService");
    return s;
}

// Holds null until install runs. Access to the pointer takes no lock, so install has to finish
// before other threads read the settings.
std::unique_ptr<AppSettings>& installedSettings()
{
    static std::unique_ptr<AppSettings> settings;
    return settings;
}

} // namespace

// The two-argument arg() substitutes in one pass, so a "%2" inside the path is not mistaken for
// the place of the reason.
SettingsError::SettingsError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Settings file %1: %2").arg(path, reason).toStdString())
{
}

QString AppSettings::defaultPath()
{
    QString fromEnvironment = qEnvironmentVariable("ZENDOR_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // The address of this very function tells the system which loaded module to look up, so the
    // result is the library's folder even when the executable lives elsewhere.
    const QString library = os::moduleFileOf(reinterpret_cast<const void*>(&AppSettings::defaultPath));
    if (library.isEmpty())
        throw SettingsError(QStringLiteral("settings.json"), QStringLiteral("the library's own folder is unknown"));
    return QFileInfo(library).absoluteDir().filePath(QStringLiteral("settings.json"));
}

AppSettings AppSettings::load(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw SettingsError(path, QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsError(path, QStringLiteral("cannot be read: ") + file.errorString());
    try {
        return parse(json::parse(file.readAll().toStdString()));
    } catch (const Json::parse_error& e) {
        throw SettingsError(path, QStringLiteral("not valid JSON: ") + QString::fromUtf8(e.what()));
    } catch (const std::invalid_argument& e) {
        throw SettingsError(path, QString::fromUtf8(e.what()));
    }
}

// A second install destroys the earlier object, so references taken from installed() before it
// become invalid.
void AppSettings::install(AppSettings settings)
{
    installedSettings() = std::make_unique<AppSettings>(std::move(settings));
}

const AppSettings& AppSettings::installed()
{
    if (!installedSettings())
        throw std::logic_error("The application settings are used before they were loaded");
    return *installedSettings();
}

} // namespace zendor
