/*
 * Checks which settings files AppSettings::load accepts and what it says about those it refuses.
 * The shipped file is loaded as it is; for the refusals a parsed copy is spoiled in one place,
 * written to a temporary folder and loaded, and the error text is searched for the expected
 * reason. The remaining tests cover the choice of the default path and the production example,
 * which must not load.
 */
#include "core/base/app_settings.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace zendor {
namespace {

using Json = nlohmann::ordered_json;

// Built from the source folder set at compile time, so the tests find the file from whatever
// folder they are started in.
const QString shippedSettings = QStringLiteral(ZENDOR_SOURCE_DIR "/assets/settings/settings.json");

// Parses the file anew on each call, so a case can spoil its copy without touching the next one.
Json shipped()
{
    QFile file(shippedSettings);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return Json::parse(file.readAll().toStdString());
}

class AppSettingsFile : public ::testing::Test {
protected:
    // The name is fixed and the file is truncated, so each call replaces the settings written
    // before it in the same test.
    QString write(const QByteArray& content)
    {
        const QString path = dir.filePath("settings.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    QString write(const Json& json) { return write(QByteArray::fromStdString(json.dump())); }

    // Turns the outcome into a text. A file that loads gives "loaded", which contains none of the
    // expected reasons, so a wrongly accepted file fails the test. An exception of another type is
    // not caught and fails it too.
    static std::string failureOf(const QString& path)
    {
        try {
            AppSettings::load(path);
        } catch (const SettingsError& e) {
            return e.what();
        }
        return "loaded";
    }
    QTemporaryDir dir;
};

TEST_F(AppSettingsFile, TheShippedSettingsLoadAndPointAtLoopbackOnly)
{
    const AppSettings s = AppSettings::load(shippedSettings);
    EXPECT_TRUE(s.apiHost.startsWith("127.0.0.1:")) << s.apiHost.toStdString();
    EXPECT_EQ(s.connectivity.probeAddresses.size(), 8);
    // A text that is not an IP address gives a null QHostAddress, which is not loopback, so the
    // loop checks the form of each entry as well.
    for (const QString& address : s.connectivity.probeAddresses)
        EXPECT_TRUE(QHostAddress(address).isLoopback()) << address.toStdString();
    EXPECT_TRUE(s.connectivity.reachabilitySite.startsWith("https://127.0.0.1"));
    EXPECT_TRUE(s.webSite.startsWith("https://127.0.0.1"));
    EXPECT_EQ(s.firebase.apiKey.size(), 39);
    EXPECT_FALSE(s.firebase.messagingSenderId.isEmpty());
}

TEST_F(AppSettingsFile, AMissingFileNamesThePath)
{
    const QString path = dir.filePath("absent.json");
    const std::string message = failureOf(path);
    EXPECT_NE(message.find(path.toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("does not exist"), std::string::npos) << message;
}

TEST_F(AppSettingsFile, MalformedOrIncompleteFilesAreRefusedWithTheReason)
{
    // The spoil function edits valid settings in place, and reason is the part of the message that
    // must appear.
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"no api host", [](Json& j) { j["api"].erase("host"); }, "api.host is missing"},
        {"host with a path", [](Json& j) { j["api"]["host"] = "127.0.0.1/x"; }, "api.host"},
        {"empty firebase key", [](Json& j) { j["firebase"]["apiKey"] = ""; }, "firebase.apiKey must not be empty"},
        {"port as text", [](Json& j) { j["connectivity"]["probePort"] = "53"; }, "probePort must be a whole number"},
        {"port out of range", [](Json& j) { j["connectivity"]["probePort"] = 70000; }, "out of range"},
        {"probe not an address", [](Json& j) { j["connectivity"]["probeAddresses"][0] = "dns.example"; },
         "not an IP address"},
        {"plain http site", [](Json& j) { j["connectivity"]["reachabilitySite"] = "http://127.0.0.1/"; },
         "must be an https address"},
        {"phones not texts", [](Json& j) { j["contact"]["supportPhones"] = Json::array({1}); }, "list of texts"},
        {"no storage section", [](Json& j) { j.erase("storage"); }, "storage is missing"},
    };
    // With one fault per copy, the message can be tied to that fault: port 70000, for instance, is
    // a whole number but lies above 65535.
    for (const Case& c : cases) {
        Json json = shipped();
        c.spoil(json);
        const std::string message = failureOf(write(json));
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(dir.filePath("settings.json").toStdString()), std::string::npos) << c.name;
    }
    // Two faults no edit of a key can produce: text that ends too early, and valid JSON whose top
    // level is a list.
    EXPECT_NE(failureOf(write(QByteArray("{ \"api\": "))).find("not valid JSON"), std::string::npos);
    EXPECT_NE(failureOf(write(QByteArray("[]"))).find("one JSON object"), std::string::npos);
}

TEST_F(AppSettingsFile, TheEnvironmentVariableOverridesTheLibraryFolder)
{
    const QString path = write(shipped());
    // The variable holds for the whole process, so it is unset again before the fallback path is
    // checked and before other tests run.
    qputenv("ZENDOR_SETTINGS", path.toLocal8Bit());
    EXPECT_EQ(AppSettings::defaultPath(), path);
    qunsetenv("ZENDOR_SETTINGS");
    EXPECT_TRUE(AppSettings::defaultPath().endsWith("/settings.json"));
    EXPECT_NE(AppSettings::defaultPath(), path);
}

TEST(AppSettingsProductionExample, IsNotLoadable)
{
    // Its placeholders must be filled in before anything can use it.
    EXPECT_THROW(
        AppSettings::load(QStringLiteral(ZENDOR_SOURCE_DIR "/assets/settings/settings.production.example.json")),
        SettingsError);
}

} // namespace
} // namespace zendor
