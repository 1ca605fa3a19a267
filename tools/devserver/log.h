#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace zendor::devserver {

// One line at a time from any server thread. Never give it a token or a body.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit Log(Sink sink = standardOutput());

    void line(std::string_view text);

    static Sink standardOutput();

private:
    std::mutex mutex_;
    Sink sink_;
};

} // namespace zendor::devserver
