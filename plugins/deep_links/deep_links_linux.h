#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zendor {

// The socket through which later launches reach the running instance: in the user's
// runtime folder (XDG_RUNTIME_DIR, private to the user), never in the shared /tmp; empty
// when the system has none.
QString deepLinkSocketPath();
// Its name carries a digest of the home folder: one instance per home, whose files it keeps,
// so sessions of other homes that share the runtime folder each run their own.
QString deepLinkSocketPath(const QString& runtimeFolder, const QString& home);

// One hand-over message: the link's length, then the link; an empty one asks for the window.
QByteArray handOverMessage(const std::string& link);

// Hands a later launch's link (at most kLongestDeepLink bytes) to the instance listening at
// path; without a link, asks it to bring its window forward. True when an instance took the
// message.
bool handToRunningInstance(const QString& path, const std::optional<std::string>& link);

// Before the application starts: hands this launch (its link, or a wish for the window) to
// this home's running instance. True when one took it: the launch then shows nothing and ends.
// An instance that starts at the same moment is met again when the plugin registers.
bool handLaunchToRunningInstance();

// What later launches may make the running instance hold: any local program can connect.
struct HandOverLimits {
    // Connections open at once; one more is closed as it arrives.
    int mostOpen = 16;
    // How long a connection may stay open; a launch hands over its link in milliseconds.
    std::chrono::milliseconds longestOpen = std::chrono::seconds(3);
};

// Listens at path for later launches: onLink gets each link, onActivate each launch without
// one; a message announcing more than kLongestDeepLink bytes ends its connection unread, and
// connections past the limits are closed (logged). A socket left by an instance that ended
// without removing it is taken over; a live instance's never: then null.
std::unique_ptr<QLocalServer> listenForLaterLaunches(const QString& path,
                                                     std::function<void(const std::string& link)> onLink,
                                                     std::function<void()> onActivate, HandOverLimits limits = {});

} // namespace zendor
