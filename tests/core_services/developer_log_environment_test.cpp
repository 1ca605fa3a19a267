#include "core/base/developer_log.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zendor {
namespace {

// Keeps this suite's developer-log entries out of the user's own log.
class DeveloperLogInTemporaryDir : public ::testing::Environment {
public:
    void SetUp() override { DeveloperLog::instance().setFilePath(dir_.filePath("developer.log")); }

private:
    QTemporaryDir dir_;
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new DeveloperLogInTemporaryDir);

} // namespace
} // namespace zendor
