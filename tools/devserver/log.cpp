#include "tools/devserver/log.h"

#include <cstdio>
#include <utility>

namespace zendor::devserver {

Log::Log(Sink sink) : sink_(std::move(sink))
{
}

void Log::line(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    sink_(std::string(text));
}

Log::Sink Log::standardOutput()
{
    // Flushed per line: the run script and tests read the port and the code as they come.
    return [](const std::string& text) {
        const std::string line = text + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    };
}

} // namespace zendor::devserver
