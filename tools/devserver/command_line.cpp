/*
 * Turns the argument list into a CommandLine, starting from the defaults and overwriting one field
 * per option. parseCommandLine separates each option from its value, apply chooses the field, and
 * the number parsers check the range; bad input ends in a CommandLineError. Arguments are taken
 * from left to right, so a repeated option keeps its last value. The list must not contain the
 * program's name, which would be refused as an unexpected argument.
 */
#include "tools/devserver/command_line.h"

#include <charconv>
#include <limits>
#include <utility>

namespace zendor::devserver {
namespace {

template <typename Number>
Number parseNumber(const std::string& option, const std::string& text, Number maximum)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "80x". Empty text and overflow come back as errors, and "-1" parses but fails the range.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > maximum)
        throw CommandLineError(option + " needs a whole number from 0 to " + std::to_string(maximum));
    return value;
}

// Whole seconds, either sign, within ten years.
std::chrono::seconds parseOffset(const std::string& option, const std::string& text)
{
    // The sign is cut off first because parseNumber refuses negatives: "-90" is read as 90 and
    // negated. "--5" still fails, as "-5" is left over.
    const bool negative = !text.empty() && text.front() == '-';
    const long long magnitude =
        parseNumber<long long>(option, negative ? text.substr(1) : text, 10LL * 365 * 24 * 3600);
    return std::chrono::seconds(negative ? -magnitude : magnitude);
}

void apply(CommandLine& line, const std::string& option, const std::string& value)
{
    // The port is parsed as int and bounded by 65535 before the cast, so 65536 is an error and
    // does not wrap to 0.
    if (option == "--port")
        line.port =
            static_cast<std::uint16_t>(parseNumber<int>(option, value, std::numeric_limits<std::uint16_t>::max()));
    else if (option == "--ca-out")
        line.caOut = value;
    else if (option == "--seed")
        line.seed = value;
    else if (option == "--state-dir")
        line.stateDir = value;
    else if (option == "--token-lifetime")
        line.tokenLifetime = std::chrono::seconds(parseNumber<long long>(option, value, 10LL * 365 * 24 * 3600));
    else if (option == "--time-offset")
        line.timeOffset = parseOffset(option, value);
    else
        throw CommandLineError("unknown option " + option);
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::filesystem::path defaultSeed)
{
    CommandLine line;
    line.seed = std::move(defaultSeed);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Tested before the "--" check, which "-h" would fail. Parsing goes on, so a bad argument
        // after it still throws.
        if (argument == "--help" || argument == "-h") {
            line.showHelp = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0)
            throw CommandLineError("unexpected argument " + argument);
        // Only the first '=' splits, so "--seed=a=b" gives the value "a=b".
        const auto equals = argument.find('=');
        if (equals != std::string::npos) {
            apply(line, argument.substr(0, equals), argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value whatever it looks like, which lets "--time-offset
            // -90" work.
            apply(line, argument, arguments[++i]);
        } else {
            throw CommandLineError(argument + " needs a value");
        }
    }
    return line;
}

std::string usageText()
{
    // The defaults named here are plain text and must be changed together with those in
    // CommandLine.
    return "usage: zendor-devserver [options]\n"
           "  --port <n>             port on 127.0.0.1; 0 (default) picks a free one\n"
           "  --ca-out <file>        write the CA certificate (PEM) the app must trust\n"
           "  --seed <file>          seed data (default: tools/devserver/seed.json)\n"
           "  --state-dir <dir>      keep the CA and server certificate here across restarts\n"
           "  --token-lifetime <s>   access token lifetime in seconds (default 3600)\n"
           "  --time-offset <s>      the server clock's lead over this machine's, may be negative\n";
}

} // namespace zendor::devserver
