/*
 * Builds a settings file for one test from the shipped one and publishes its path in an
 * environment variable, which must be set before the code under test looks it up.
 */
#include "tests/test_support/installed_test_settings.h"

#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zendor::test {

void installTestSettings(const QDir& folder, const std::function<void(nlohmann::ordered_json&)>& adjust)
{
    QFile shipped(QStringLiteral(ZENDOR_SOURCE_DIR "/assets/settings/settings.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    auto settings = nlohmann::ordered_json::parse(shipped.readAll().toStdString());
    settings["storage"]["preferencesFile"] = folder.filePath("preferences.json").toStdString();
    settings["storage"]["developerLogFile"] = folder.filePath("developer.log").toStdString();
    // Runs after both paths are set, so adjust sees them and can still replace them.
    if (adjust)
        adjust(settings);
    const QString path = folder.filePath("settings.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(settings.dump()));
    qputenv("ZENDOR_SETTINGS", path.toLocal8Bit());
}

void uninstallTestSettings()
{
    qunsetenv("ZENDOR_SETTINGS");
}

} // namespace zendor::test
