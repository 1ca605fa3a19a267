/*
 * Declares the start options with their defaults, the parser that fills them and the error it
 * throws.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zendor::devserver {

struct CommandLine {
    // 0 asks for a free port.
    std::uint16_t port = 0;
    std::optional<std::filesystem::path> caOut;
    std::filesystem::path seed;
    std::optional<std::filesystem::path> stateDir;
    std::chrono::seconds tokenLifetime{std::chrono::hours(1)};
    std::chrono::seconds timeOffset{0};
    // Parsing still returns normally when this is set, so the caller has to check it.
    bool showHelp = false;
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options as "--name value" or "--name=value".
CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::filesystem::path defaultSeed);

std::string usageText();

} // namespace zendor::devserver
