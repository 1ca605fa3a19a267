/*
 * Passes argument lists straight to parseCommandLine and checks the parsed fields, the defaults
 * and the refusals, without starting a server.
 */
#include <gtest/gtest.h>

#include "tools/devserver/command_line.h"

namespace zendor::devserver {
namespace {

TEST(CommandLine, ReadsEveryOptionInBothForms)
{
    // Options come as two arguments or joined by an equals sign; the last parameter is the seed
    // used when --seed is absent.
    const CommandLine line = parseCommandLine(
        {"--port", "8443", "--ca-out=/tmp/ca.pem", "--seed", "s.json", "--state-dir", "st", "--token-lifetime=0"},
        "default.json");
    EXPECT_EQ(line.port, 8443);
    EXPECT_EQ(line.caOut, std::filesystem::path("/tmp/ca.pem"));
    EXPECT_EQ(line.seed, "s.json");
    EXPECT_EQ(line.stateDir, std::filesystem::path("st"));
    EXPECT_EQ(line.tokenLifetime, std::chrono::seconds(0));

    const CommandLine defaults = parseCommandLine({}, "default.json");
    EXPECT_EQ(defaults.port, 0);
    EXPECT_EQ(defaults.seed, "default.json");
    EXPECT_FALSE(defaults.caOut.has_value());
    EXPECT_EQ(defaults.tokenLifetime, std::chrono::hours(1));
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    // 65536 is one above the largest 16-bit port, and 80x fails a parser that stops quietly at the
    // first non-digit.
    const std::vector<std::vector<std::string>> refused{
        {"--port", "65536"}, {"--port", "-1"},  {"--port", "80x"}, {"--token-lifetime", "-5"},
        {"--port"},          {"--colour", "1"}, {"stray"},
    };
    for (const auto& arguments : refused)
        EXPECT_THROW(parseCommandLine(arguments, "d.json"), CommandLineError) << arguments.front();
}

} // namespace
} // namespace zendor::devserver
