#pragma once

#include <QDir>

#include <nlohmann/json.hpp>

#include <functional>

namespace zendor::test {

// Points ZENDOR_SETTINGS at a copy of the shipped settings whose preferences file and
// developer log ("preferences.json", "developer.log") lie in folder. A failure fails the
// test (wrap the call in ASSERT_NO_FATAL_FAILURE).
// `adjust` may change any other setting first (the API host of a test server, say).
void installTestSettings(const QDir& folder, const std::function<void(nlohmann::ordered_json&)>& adjust = {});
void uninstallTestSettings();

} // namespace zendor::test
