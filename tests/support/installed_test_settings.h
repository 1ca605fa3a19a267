#pragma once

#include <QDir>

namespace zendor::test {

// Points ZENDOR_SETTINGS at a copy of the shipped settings whose preferences file and
// developer log ("preferences.json", "developer.log") lie in folder. A failure fails the
// test (wrap the call in ASSERT_NO_FATAL_FAILURE).
void installTestSettings(const QDir& folder);
void uninstallTestSettings();

} // namespace zendor::test
